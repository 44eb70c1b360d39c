#pragma once

#include "app/ui/KestrinApp.h"

#include "../../tests/support/ScriptedPrompts.h"
#include "../../tests/support/ScriptedShell.h"

#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <string>

// The desktop program as a benchmark runs it: the real application object, main window and
// commands, with its boxes answered by script, every command's dialog accepted as it opens, and
// its settings and recent files in a folder of its own. COM1 is the line the bench serves.
class BenchApp
{
public:
    explicit BenchApp(const std::string &com1Path);
    ~BenchApp();
    BenchApp(const BenchApp &) = delete;
    BenchApp &operator=(const BenchApp &) = delete;

    // False when the program did not start.
    bool Start();
    CKestrinApp &App() { return *m_app; }
    // A file name in the bench's own folder.
    std::string Path(const char *name) const;

    // Runs the event loop until `done` holds or `limitMs` passed; whether it holds. A command
    // may hand its work to the line and return before it ends.
    static bool RunUntil(const std::function<bool()> &done, int limitMs);
    // Runs the event loop for `ms`.
    static void RunFor(int ms);
    // Until nothing is queued or running on the line.
    bool WaitIdle(int limitMs = 120000);

private:
    QTemporaryDir m_folder;
    ScriptedPrompts m_prompts;
    ScriptedShell m_shell;
    std::unique_ptr<CKestrinApp> m_app;
};
