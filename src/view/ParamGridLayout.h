#pragma once

#include <string>
#include <vector>

class CKestrinDoc;

// What each column of the parameter grid shows, by the document's compare mode. The grid
// widget only draws; which texts go where is decided here, without Qt.
enum class GridColumn { Description, Code, Range, Default, Setting, Value1, Value2, Value3 };

// Mode 0: description, code, range, default, setting. Mode 1: description, code, default,
// value 1. Mode 2: description, code, values 1 and 2. Mode 3: description, code, default,
// values 1 to 3.
std::vector<GridColumn> ParamGridColumns(int compareMode);

std::string ParamGridHeader(const CKestrinDoc &doc, GridColumn column);

// The parameter rows the grid lists, as ParamIndex values: all of them in a parameter
// document, only the differing ones in a compare document.
std::vector<int> ParamGridRows(const CKestrinDoc &doc);

std::string ParamGridText(const CKestrinDoc &doc, GridColumn column, int index);

// Long names and codes are cut with an ellipsis; a value is never shown cut short in a way
// that could pass for another value.
bool EndsInEllipsis(GridColumn column);

bool IsSettingEditable(GridColumn column, int compareMode, int index);
