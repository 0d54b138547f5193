#pragma once
// Drives the next modal window as the report preview: its prepared pages are written
// to a PDF and read back as text (pdftotext), one entry per page, into `pages`.
#include "platform/report/report_output.h"
#include "platform/report/report_preview.h"
#include "support/pdf_text.h"
#include "support/ui_script.h"

#include <QTemporaryDir>

namespace polan::test {

inline void readPreviewPages(UiScript &script, QStringList &pages, QString *windowTitle = nullptr)
{
    script.onModal([&pages, windowTitle](QDialog *d) {
        auto *preview = qobject_cast<report::ReportPreview *>(d);
        ASSERT_NE(preview, nullptr) << d->objectName().toStdString();
        if (windowTitle)
            *windowTitle = preview->windowTitle();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("preview.pdf"));
        ASSERT_TRUE(report::writePdf(preview->prepared(), path, preview->windowTitle()));
        pages = pdfPages(path);
        EXPECT_EQ(pages.size(), preview->prepared().pageCount());
    });
}

} // namespace polan::test
