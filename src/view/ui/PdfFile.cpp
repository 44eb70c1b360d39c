/*
 * Draws the pages into a memory buffer through Qt's PDF writer and passes the finished bytes to
 * the atomic file save. Nothing touches the disk until the whole document has been drawn.
 */
#include "view/ui/PdfFile.h"

#include "document/AtomicFile.h"

#include <QBuffer>
#include <QPdfWriter>

std::optional<std::string> PdfBytes(const CParamPrinter &pages, const QPageLayout &layout,
                                    int resolution, int first, int last)
{
    QBuffer buffer;
    if (!buffer.open(QIODevice::WriteOnly))
        return std::nullopt;
    {
        // The writer finishes the file (its cross-reference table) when it goes.
        QPdfWriter writer(&buffer);
        writer.setCreator(QStringLiteral("qx725"));
        writer.setResolution(resolution);
        writer.setPageLayout(layout);
        if (!pages.PrintPages(writer, first, last))
            return std::nullopt;
    }
    // Read only after the block above has destroyed the writer; earlier the bytes would lack the
    // end of the file.
    const QByteArray &bytes = buffer.data();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

bool SavePdfFile(const CParamPrinter &pages, const std::string &path, const QPageLayout &layout,
                 int resolution, int first, int last, std::string &error)
{
    const std::optional<std::string> bytes = PdfBytes(pages, layout, resolution, first, last);
    // A failed drawing returns before the save, so an existing file at the path keeps its
    // contents.
    if (!bytes) {
        error = "cannot draw the pages of " + path;
        return false;
    }
    return WriteFileAtomically(path, *bytes, &error);
}
