// libFuzzer driver: any bytes as the PDF whose rare characters are mapped back to
// text. The PDF's objects are read as the updater reads them, then the update runs
// with the glyphs of one rare character.
#include "offscreen_app.h"
#include "platform/report/pdf_objects.h"
#include "platform/report/pdf_rare_text.h"

#include <cstddef>
#include <cstdint>

using namespace polan::report;

namespace {

QVector<RareGlyph> glyphsOfOneRareCharacter()
{
    PreparedReport report;
    report.styles.append(TextStyle());
    PreparedPage page;
    page.texts = QString::fromUcs4(U"𠀀");
    DrawItem item;
    item.textLength = quint32(page.texts.size());
    page.items.append(item);
    report.pages.append(page);
    return rareGlyphs(report);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    polan::fuzz::startOffscreenApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QVector<RareGlyph> glyphs = glyphsOfOneRareCharacter();
    const QByteArray pdf(reinterpret_cast<const char *>(data), qsizetype(size));
    const PdfObjects objects(pdf);
    for (int number : objects.numbers()) {
        const QByteArray dictionary = objects.dictionary(number);
        PdfObjects::reference(dictionary, "/Length");
        objects.streamData(number);
    }
    withRareText(pdf, glyphs);
    return 0;
}
