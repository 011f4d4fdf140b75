#pragma once
// The query window: decodes and checks an old or a new number, shows its
// address, birthday and sex, and records the results the user marks correct.

#include "rules/iddetails.h"
#include "ui/kit/detailboxes.h"
#include "ui/kit/form.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;

namespace qivaro::ui {

class TypingLimit;
struct EntryMode;

class QueryWindow : public Form {
    Q_OBJECT
public:
    // fields holds the window's public fields, which outlive the window itself.
    explicit QueryWindow(rules::IdDetails &fields);

signals:
    // "返  回", once the window is hidden.
    void left();

protected:
    void activated() override;

private:
    void createControls();
    // Runs modeChosen(mode) each time option becomes the selected one.
    void onModeSelected(QRadioButton *option, EntryMode mode);
    void modeChosen(const EntryMode &mode);
    void entryCharacterTyped(QChar typed);
    void query();
    void reject(const QString &message);
    void showDetails(const QString &number);
    void markedWrong();
    void next();
    void viewHistory();
    void deleteHistory();
    void back();
    void showClock();

    rules::IdDetails &m_fields;

    // The controls, named by role; each carries its layout name (Text1,
    // Command1...) as objectName.
    QRadioButton *m_oldMode, *m_newMode, *m_generalMode;
    QLineEdit *m_entryBox;
    TypingLimit *m_entryLimit;
    QPushButton *m_queryButton;
    DetailBoxes m_details; // Text2, Text3, Text4
    QRadioButton *m_correctOption, *m_wrongOption;
    QPushButton *m_nextButton, *m_viewHistoryButton, *m_deleteHistoryButton, *m_backButton;
    QLabel *m_clock;
    QTimer *m_clockTimer;
};

} // namespace qivaro::ui
