#pragma once
// The batch window: qivaro-batch for people who never open a terminal. A file
// dropped or chosen is previewed with its number column picked out, beside
// the choices of how to read it; "开始" runs the batch engine over it off the
// event loop, with progress and "取消"; the end shows the counts as a bar
// chart beside the first rows of the result, and opens the result.
//
// Unlike the program's other windows it is a layout window: it can be
// resized and maximised, and the preview takes the room it gets.

#include "batch/columnlayout.h"
#include "ui/batch/batchworker.h"
#include "ui/kit/form.h"

#include <QElapsedTimer>
#include <QThread>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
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
    // The files a file manager or a drop hands over: one is opened, several
    // get a message, since the window works on one file at a time.
    void openInputs(const QStringList &paths);

private:
    enum class State {
        NoInput, // nothing to run yet
        Opening, // the input's first rows are being read
        Ready,   // previewed, or a run has ended
        Running,
    };

    void createControls();
    void layOut();
    void connectControls();
    void chooseInput();
    void inputOpened(const QString &path, const QList<batch::Row> &firstRows,
                     const batch::InputDescription &description, const QString &error);
    void showReadChoices(const batch::InputDescription &description);
    void readChoiceMade();
    void firstRowChosen();
    void columnsChosen();
    void showPreview();
    void showColumnStatus();
    void outputTypeChosen(int index);
    void outputEdited(const QString &path);
    void saveAs();
    QString outputTarget() const;
    bool confirmColumn();
    bool fitsItsType();
    void start();
    void cancel();
    void progressed(qint64 rows, double fraction);
    void finished(const BatchOutcome &outcome);
    void showSummary(const batch::Summary &summary, const QList<batch::Row> &resultRows);
    void view(const QString &path);
    void forgetInput();
    void setState(State state);
    // The rows below the first row chosen, which the run reads.
    QList<batch::Row> tableRows() const;

    QThread m_thread;
    BatchWorker *m_worker;
    QString m_input;
    batch::ReaderOptions m_readOptions; // as the user chose; unset: detected
    QList<batch::Row> m_firstRows;      // from the top of the file
    batch::ColumnLayout m_layout;  // of tableRows(); numberColumn -1 until one is known
    qint64 m_estimatedRows = -1;   // in the whole input, where it can be told
    QString m_output;              // of the run under way or the last one
    bool m_readingAgain = false;   // the input is being read with other choices
    State m_state = State::NoInput;
    QElapsedTimer m_runTime;

    DropArea *m_dropArea;
    QPushButton *m_choose;
    QStackedWidget *m_pages;
    QTableView *m_preview;
    PreviewModel *m_previewModel;
    QLabel *m_summaryText;
    BarChart *m_chart;
    QTableView *m_resultPreview;
    PreviewModel *m_resultModel;
    QPushButton *m_openResult, *m_openFolder;
    QGroupBox *m_readGroup;
    QLabel *m_detected;
    QComboBox *m_encoding;
    QComboBox *m_delimiter;
    QComboBox *m_sheet;
    QSpinBox *m_firstRow;
    QComboBox *m_column;
    QCheckBox *m_header;
    QLineEdit *m_outputPath;
    QComboBox *m_outputType;
    QPushButton *m_saveAs;
    QPushButton *m_start;
    QProgressBar *m_progress;
    QPushButton *m_cancel;
    QLabel *m_status;
};

} // namespace qivaro::ui
