#include "ui/PrintPageSetup.h"

#include <QMarginsF>
#include <QPageSize>

QPageLayout PdfPageLayout(QPageLayout::Orientation orientation)
{
    // A quarter inch all round leaves an A4 sheet 7.77 by 11.19 inches: room for the 7.70-inch
    // table and for 44 lines under the title block.
    return QPageLayout(QPageSize(QPageSize::A4), orientation, QMarginsF(0.25, 0.25, 0.25, 0.25),
                       QPageLayout::Inch);
}
