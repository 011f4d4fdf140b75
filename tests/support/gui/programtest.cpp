#include "programtest.h"

// Each test gets a fresh run, its folder prepared before any start.
void ProgramTest::init()
{
    m_run = std::make_unique<RunningProgram>();
    prepareFolder();
    if (m_start == Start::BeforeEachTest)
        m_run->start();
}

void ProgramTest::cleanup()
{
    m_run.reset();
}
