#pragma once

#include <QPageLayout>

// The page a PDF file is laid out on: A4, for which the list's fixed number of lines a page
// was made, with margins as narrow as a printer's unprintable border.
QPageLayout PdfPageLayout(QPageLayout::Orientation orientation = QPageLayout::Portrait);
