/*
 * Keeps two lists that together hold each eligible parameter exactly once: the custom list in the
 * user's order and the rest in catalogue order. Every change moves entries between the lists or
 * within the custom one and then sets the selections itself, since positions shift with each
 * insertion or removal; -1 stands for no selection. The buttons' states are worked out from the
 * lists and selections on demand, so nothing else has to be kept in step.
 */
#include "document/DefiniteParamList.h"

#include "params/ParamCatalogue.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace {

constexpr int kBasic = 1;
constexpr int kAdvanced = 2;
constexpr int kFirstBasic = 1;
constexpr int kLastBasic = 52;
constexpr int kLastAdvanced = 47;

bool Contains(const std::vector<DefiniteParam> &list, const DefiniteParam &entry)
{
    return std::find(list.begin(), list.end(), entry) != list.end();
}

// Where a selection goes when its entry is taken out: the entry that moved up into its place,
// or the new last one.
int AfterRemoval(int position, int size)
{
    return size == 0 ? -1 : std::min(position, size - 1);
}

} // namespace

bool IsEligible(const DefiniteParam &entry)
{
    if (entry.group == kBasic)
        return entry.number >= kFirstBasic && entry.number <= kLastBasic;
    if (entry.group == kAdvanced)
        return entry.number >= 0 && entry.number <= kLastAdvanced;
    return false;
}

std::vector<DefiniteParam> EligibleParams()
{
    std::vector<DefiniteParam> all;
    all.reserve(kEligibleParamCount);
    for (int number = kFirstBasic; number <= kLastBasic; ++number)
        all.push_back({kBasic, number});
    for (int number = 0; number <= kLastAdvanced; ++number)
        all.push_back({kAdvanced, number});
    return all;
}

std::string EntryText(const DefiniteParam &entry)
{
    char code[16];
    std::snprintf(code, sizeof code, "%c%02d: ", entry.group == kAdvanced ? 'C' : 'F',
                  entry.number);
    return code + NameText(entry.Id());
}

std::vector<DefiniteParam> CleanedList(const std::vector<DefiniteParam> &list)
{
    std::vector<DefiniteParam> kept;
    for (const DefiniteParam &entry : list) {
        // Looks in kept rather than list, where every entry would find itself and be dropped.
        if (IsEligible(entry) && !Contains(kept, entry))
            kept.push_back(entry);
    }
    return kept;
}

DefiniteParamList::DefiniteParamList(const std::vector<DefiniteParam> &list)
    : m_custom(CleanedList(list))
{
    RefillAvailable();
}

// Leaves m_availableSelection alone, so a caller must set it afterwards.
void DefiniteParamList::RefillAvailable()
{
    m_available.clear();
    for (const DefiniteParam &entry : EligibleParams()) {
        if (!Contains(m_custom, entry))
            m_available.push_back(entry);
    }
}

void DefiniteParamList::SelectAvailable(int position)
{
    const bool inside = position >= 0 && position < static_cast<int>(m_available.size());
    m_availableSelection = inside ? position : -1;
}

void DefiniteParamList::SelectCustom(int position)
{
    const bool inside = position >= 0 && position < static_cast<int>(m_custom.size());
    m_customSelection = inside ? position : -1;
}

void DefiniteParamList::Add()
{
    if (m_availableSelection < 0)
        return;
    // Copied, not referenced, because the erase below moves or ends the element.
    const DefiniteParam entry = m_available[m_availableSelection];
    m_available.erase(m_available.begin() + m_availableSelection);
    m_availableSelection = AfterRemoval(m_availableSelection, static_cast<int>(m_available.size()));
    if (m_customSelection < 0) {
        m_custom.push_back(entry);
        return;
    }
    // The selection stays on its entry, so further adds line up in front of it in order.
    m_custom.insert(m_custom.begin() + m_customSelection, entry);
    // With A, B and B selected at 1, adding X gives A, X, B and selection 2; adding Y then gives
    // A, X, Y, B.
    ++m_customSelection;
}

void DefiniteParamList::Remove()
{
    if (m_customSelection < 0)
        return;
    const DefiniteParam entry = m_custom[m_customSelection];
    m_custom.erase(m_custom.begin() + m_customSelection);
    m_customSelection = AfterRemoval(m_customSelection, static_cast<int>(m_custom.size()));
    RefillAvailable();
    // The search finds it: the custom list holds eligible entries only, and the refill has just
    // put back the one no longer in it.
    const auto at = std::find(m_available.begin(), m_available.end(), entry);
    m_availableSelection = static_cast<int>(at - m_available.begin());
}

void DefiniteParamList::AddAll()
{
    // Replaces the user's order by catalogue order, also for entries that were already in the
    // list.
    m_custom = EligibleParams();
    m_available.clear();
    m_availableSelection = -1;
    m_customSelection = -1;
}

void DefiniteParamList::RemoveAll()
{
    m_custom.clear();
    RefillAvailable();
    m_availableSelection = -1;
    m_customSelection = -1;
}

void DefiniteParamList::MoveUp()
{
    if (m_customSelection <= 0)
        return;
    std::swap(m_custom[m_customSelection], m_custom[m_customSelection - 1]);
    --m_customSelection;
}

void DefiniteParamList::MoveDown()
{
    // The test for -1 is needed: -1 + 1 passes the size check in a non-empty list and would index
    // m_custom at -1.
    if (m_customSelection < 0 || m_customSelection + 1 >= static_cast<int>(m_custom.size()))
        return;
    std::swap(m_custom[m_customSelection], m_custom[m_customSelection + 1]);
    ++m_customSelection;
}

DefiniteParamList::Buttons DefiniteParamList::Enabled() const
{
    // Is -1 for an empty list; the cast comes before the subtraction, as an unsigned size of 0
    // would wrap.
    const int last = static_cast<int>(m_custom.size()) - 1;
    Buttons buttons;
    buttons.add = m_availableSelection >= 0;
    buttons.remove = m_customSelection >= 0;
    buttons.addAll = !m_available.empty();
    buttons.removeAll = !m_custom.empty();
    buttons.up = m_customSelection > 0;
    buttons.down = m_customSelection >= 0 && m_customSelection < last;
    return buttons;
}
