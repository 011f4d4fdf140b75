#pragma once
// Each window's icon, drawn here rather than shipped as files.

#include <QIcon>

namespace qivaro::ui::icons {

QIcon mainWindow();   // an identity card
QIcon confirm();      // a tick
QIcon recentList();   // a list of lines
QIcon askDelete();    // a waste bin
QIcon query();        // a magnifier over a card; also the program's icon
QIcon picture();      // a landscape picture
QIcon batch();        // a stack of cards; the batch program's icon

} // namespace qivaro::ui::icons
