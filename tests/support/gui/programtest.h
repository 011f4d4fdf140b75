#pragma once
// The base of the test classes that drive the program: each test function
// gets a run of its own (RunningProgram), made in init() and ended in
// cleanup(), and started before the function unless the class starts it.

#include "runningprogram.h"

#include <QObject>

#include <memory>

class ProgramTest : public QObject {
    Q_OBJECT
protected:
    enum class Start {
        BeforeEachTest, // init() starts the program
        ByTheTest       // each test function prepares the folder, then starts it
    };
    explicit ProgramTest(Start start = Start::BeforeEachTest) : m_start(start) {}

    // Runs in init() in the new run's folder, before the program starts.
    virtual void prepareFolder() {}

    std::unique_ptr<RunningProgram> m_run;

protected slots:
    void init();
    void cleanup();

private:
    Start m_start;
};
