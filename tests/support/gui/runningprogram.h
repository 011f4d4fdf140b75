#pragma once
// One run of the program for a GUI test: a temporary working folder holding a
// small region table, scripted message boxes, a fixed clock, and the main
// window started in that folder.

#include "guitest.h"
#include "regiontablefixture.h"
#include "workfolder.h"

#include "rules/regionlookup.h"
#include "ui/main/mainwindow.h"

#include <memory>

class RunningProgram {
public:
    RunningProgram() { folder.write(qivaro::rules::RegionFileName, fixture::sampleTable()); }

    // Starts the program afresh in the same folder, as a new run would.
    void start()
    {
        main.reset();
        main = std::make_unique<qivaro::ui::MainWindow>();
        main->startUp();
        if (!QTest::qWaitForWindowExposed(main.get()))
            qFatal("main window not shown");
    }

    WorkFolder folder;
    MessageScript messages;
    FixedClock clock{QDateTime(QDate(2026, 12, 12), QTime(9, 5, 7))};
    std::unique_ptr<qivaro::ui::MainWindow> main;
};
