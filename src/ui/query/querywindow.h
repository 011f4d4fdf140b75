#pragma once
// The query window: decodes and checks an old or a new number.

#include "rules/iddetails.h"
#include "ui/kit/form.h"

namespace qivaro::ui {

class MainWindow;

class QueryWindow : public Form {
    Q_OBJECT
public:
    // fields holds the window's public fields, which outlive the window itself.
    QueryWindow(MainWindow &main, rules::IdDetails &fields);

private:
    MainWindow &m_main;
    rules::IdDetails &m_fields;
};

} // namespace qivaro::ui
