#include "comm/log/CommTrace.h"

#include "comm/log/CommLogEntry.h"

#include <ostream>

CCommTrace::CCommTrace(std::ostream &out)
    : m_out(out)
{}

void CCommTrace::Record(const CommEvent &event)
{
    if (!m_origin)
        m_origin = event.time;
    // Flushed line by line: a trace is read while a slow line is still answering.
    m_out << LogLine(EntryOf(event, *m_origin)) << std::endl;
}
