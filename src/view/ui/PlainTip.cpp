/*
 * Escapes markup, then wraps the text so spaces and line breaks survive.
 */
#include "view/ui/PlainTip.h"

QString PlainTip(const QString &text)
{
    return QStringLiteral("<p style='white-space:pre'>") + text.toHtmlEscaped()
           + QStringLiteral("</p>");
}
