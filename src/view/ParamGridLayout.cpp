/*
 * Turns a document and a parameter index into the texts of the parameter grid. A caller takes the
 * columns for the compare mode and the row indexes for the document, then asks for a header per
 * column and a text per column and index. The index is the parameter's own, not the position in
 * the list: if a compare document lists indexes 3 and 7, the second line is asked for with 7. No
 * state is kept between calls.
 */
#include "view/ParamGridLayout.h"

#include "document/KestrinDoc.h"
#include "params/ParamCatalogue.h"
#include "params/TextIds.h"
#include "params/TextTable.h"
#include "params/ValueCodec.h"

namespace {

// Their values come from the drive itself (the software version and the like); a document
// that was never connected has nothing true to show for them.
bool ShowsOnlyWhenOnline(ParamId id)
{
    return id == 53 || id == 54;
}

// Column 0, 1 or 2 picks the document's first, second or third value array, in step with
// ColumnShown and with Value1 to Value3. A column that is not shown gives an empty text.
std::string ValueText(const CKestrinDoc &doc, int column, int index)
{
    if (!doc.ColumnShown[column])
        return {};
    const ValueArray *values[] = {&doc.Values, &doc.Values2, &doc.Values3};
    return FormatValue(Flags(IdOfIndex(index)), (*values[column])[index]);
}

} // namespace

std::vector<GridColumn> ParamGridColumns(int compareMode)
{
    using C = GridColumn;
    switch (compareMode) {
    case 1:
        return {C::Description, C::Code, C::Default, C::Value1};
    case 2:
        return {C::Description, C::Code, C::Value1, C::Value2};
    case 3:
        return {C::Description, C::Code, C::Default, C::Value1, C::Value2, C::Value3};
    default:
        return {C::Description, C::Code, C::Range, C::Default, C::Setting};
    }
}

std::string ParamGridHeader(const CKestrinDoc &doc, GridColumn column)
{
    switch (column) {
    case GridColumn::Description:
        return Text(TextId::DescriptionColumn);
    case GridColumn::Code:
        return Text(TextId::CodeColumn);
    case GridColumn::Range:
        return Text(TextId::RangeColumn);
    case GridColumn::Default:
        return Text(TextId::DefaultColumn);
    case GridColumn::Setting:
        return Text(TextId::SettingColumn);
    case GridColumn::Value1:
        return doc.ColumnTitle[0];
    case GridColumn::Value2:
        return doc.ColumnTitle[1];
    case GridColumn::Value3:
        return doc.ColumnTitle[2];
    }
    return {};
}

std::vector<int> ParamGridRows(const CKestrinDoc &doc)
{
    std::vector<int> rows;
    for (int index = 0; index < kParamRows; ++index) {
        // Mode 0 ignores the row flags, so they narrow the list only in a compare document.
        if (doc.CompareMode == 0 || doc.RowFlags[index] != 0)
            rows.push_back(index);
    }
    return rows;
}

std::string ParamGridText(const CKestrinDoc &doc, GridColumn column, int index)
{
    const ParamId id = IdOfIndex(index);
    switch (column) {
    case GridColumn::Description:
        return NameText(id);
    case GridColumn::Code:
        return CodeText(id);
    case GridColumn::Range:
        return RangeText(id);
    case GridColumn::Default:
        // The default depends on the drive model as well as on the parameter.
        return DefaultText(id, doc.Model);
    case GridColumn::Setting:
        // Empty unless the document was made online, even if Values holds a number for this row.
        if (ShowsOnlyWhenOnline(id) && !doc.MadeOnline)
            return {};
        return FormatValue(Flags(id), doc.Values[index]);
    case GridColumn::Value1:
        return ValueText(doc, 0, index);
    case GridColumn::Value2:
        return ValueText(doc, 1, index);
    case GridColumn::Value3:
        return ValueText(doc, 2, index);
    }
    return {};
}

bool EndsInEllipsis(GridColumn column)
{
    return column == GridColumn::Description || column == GridColumn::Code
           || column == GridColumn::Range;
}

// Compare modes have no setting column to edit, and in mode 0 a read-only parameter is still
// refused.
bool IsSettingEditable(GridColumn column, int compareMode, int index)
{
    return compareMode == 0 && column == GridColumn::Setting && !IsReadOnly(IdOfIndex(index));
}
