#pragma once
// The batch window: qivaro-batch for people who never open a terminal. A file
// dropped or chosen is previewed with its number column picked out; "开始"
// runs the batch engine over it off the event loop, with progress and "取消";
// the end shows the counts as a bar chart and opens the result.

#include "batch/columnlayout.h"
#include "ui/batch/batchworker.h"
#include "ui/kit/form.h"

#include <QElapsedTimer>
#include <QThread>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTableView;

namespace qivaro::ui {

class BarChart;
class DropArea;
class PreviewModel;

class BatchWindow : public Form {
    Q_OBJECT
public:
    BatchWindow();
    ~BatchWindow() override;

    // Reads path's first rows for the preview, as dropping or choosing it does.
    void openInput(const QString &path);

private:
    enum class State {
        NoInput, // nothing to run yet
        Opening, // the input's first rows are being read
        Ready,   // previewed, or a run has ended
        Running,
    };

    void createControls();
    void connectControls();
    void chooseInput();
    void inputOpened(const QString &path, const QList<batch::Row> &firstRows, const QString &error);
    void columnsChosen();
    void showPreview();
    void outputTypeChosen(int index);
    void outputEdited(const QString &path);
    void start();
    void progressed(qint64 rows, double fraction);
    void finished(const BatchOutcome &outcome);
    void showSummary(const batch::Summary &summary);
    void view(const QString &path);
    void forgetInput();
    void setState(State state);

    QThread m_thread;
    BatchWorker *m_worker;
    QString m_input;
    QList<batch::Row> m_firstRows;
    batch::ColumnLayout m_layout;
    QString m_output; // of the run under way or the last one
    State m_state = State::NoInput;
    QElapsedTimer m_runTime;

    DropArea *m_dropArea;
    QPushButton *m_choose;
    QStackedWidget *m_pages;
    QTableView *m_preview;
    PreviewModel *m_previewModel;
    QLabel *m_summaryText;
    BarChart *m_chart;
    QPushButton *m_openResult, *m_openFolder;
    QComboBox *m_column;
    QCheckBox *m_header;
    QLineEdit *m_outputPath;
    QComboBox *m_outputType;
    QPushButton *m_start;
    QProgressBar *m_progress;
    QPushButton *m_cancel;
    QLabel *m_status;
};

} // namespace qivaro::ui
