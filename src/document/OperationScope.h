#pragma once

#include "document/AppState.h"

// Holds OperationActive set while a command's dialog or box is up, so that the poll timer and
// the read and monitor commands wait. Restores the value it found rather than clearing it:
// a box inside a command that set the flag itself must not let the poll in for the rest of
// that command.
class OperationScope
{
public:
    explicit OperationScope(AppState &app)
        : m_app(app)
        , m_wasActive(app.OperationActive)
    {
        m_app.OperationActive = true;
    }
    ~OperationScope() { m_app.OperationActive = m_wasActive; }

    OperationScope(const OperationScope &) = delete;
    OperationScope &operator=(const OperationScope &) = delete;

private:
    AppState &m_app;
    bool m_wasActive;
};
