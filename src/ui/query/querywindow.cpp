#include "ui/query/querywindow.h"

#include "ui/kit/icons.h"
#include "ui/main/mainwindow.h"

namespace qivaro::ui {

QueryWindow::QueryWindow(MainWindow &main, rules::IdDetails &fields)
    : Form("zxfrm", QStringLiteral("新/旧身份证信息查询            (当前目录\\查询纪录.TXT)"),
           {5565, 3675}, Frame::Dialog, icons::query())
    , m_main(main)
    , m_fields(fields)
{
}

} // namespace qivaro::ui
