#pragma once

#include "view/ui/ParamPrinter.h"

#include <QPageLayout>

#include <optional>
#include <string>

// The pages of a parameter list as the bytes of a PDF file, drawn in memory. Qt's PDF engine
// writing to a file by name would write it in place, say nothing of a failed write and leave
// half a file under the final name when killed; the bytes made here are saved instead by the
// program's own save, which checks every write and replaces the old file only when all is on
// disk. Empty when the pages could not be drawn.
std::optional<std::string> PdfBytes(const CParamPrinter &pages, const QPageLayout &layout,
                                    int resolution, int first, int last);

// PdfBytes saved to `path` by WriteFileAtomically; false with `error` naming the path.
bool SavePdfFile(const CParamPrinter &pages, const std::string &path, const QPageLayout &layout,
                 int resolution, int first, int last, std::string &error);
