#pragma once

#include <utility>

// Holds OperationActive set while a command's dialog or box is up, so that the poll timer and
// the read and monitor commands wait. Restores the value it found rather than clearing it:
// a box inside a command that set the flag itself must not let the poll in for the rest of
// that command.
class OperationScope
{
public:
    explicit OperationScope(bool &operationActive)
        : m_flag(operationActive)
        , m_before(std::exchange(operationActive, true))
    {}
    ~OperationScope() { m_flag = m_before; }

    OperationScope(const OperationScope &) = delete;
    OperationScope &operator=(const OperationScope &) = delete;

private:
    bool &m_flag;
    bool m_before;
};
