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

class MainWindow;
class TypingLimit;
struct EntryMode;

class QueryWindow : public Form {
    Q_OBJECT
public:
    // fields holds the window's public fields, which outlive the window itself.
    QueryWindow(MainWindow &main, rules::IdDetails &fields);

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

    MainWindow &m_main;
    rules::IdDetails &m_fields;

    QRadioButton *m_option1, *m_option2, *m_option3;
    QLineEdit *m_text1;
    TypingLimit *m_text1Limit;
    QPushButton *m_command1;
    DetailBoxes m_details; // Text2, Text3, Text4
    QRadioButton *m_option4, *m_option5;
    QPushButton *m_command2, *m_command5, *m_command3, *m_command4;
    QLabel *m_label1;
    QTimer *m_timer1;
};

} // namespace qivaro::ui
