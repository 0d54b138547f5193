// libFuzzer driver: any bytes as a report template. A template the reader takes is
// prepared over a few rows, so a template that makes preparation loop or grow without
// end shows as a timeout or out-of-memory, not only one that crashes the reader.
#include "offscreen_app.h"
#include "platform/report/report.h"
#include "platform/report/report_file.h"

#include <cstddef>
#include <cstdint>

using namespace polan::report;

namespace {

std::shared_ptr<TableLink> fewRows()
{
    QVector<QVector<QVariant>> rows;
    for (int i = 1; i <= 3; ++i)
        rows.append({QStringLiteral("HT%1").arg(i), QStringLiteral("合同名称%1，较长的一段说明文字").arg(i), i * 100.5});
    return std::make_shared<TableLink>(QStringList{"htbh", "htmc", "htje"}, rows);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    polan::fuzz::startOffscreenApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ReportTemplate layout;
    QString error;
    if (!readTemplate(QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)), layout, &error))
        return 0;
    Report report;
    report.setLayout(layout);
    const std::shared_ptr<TableLink> rows = fewRows();
    for (const char *name : {"RMDBDataSet1", "RMDBDataSet2", "RMDBDataSet3"})
        report.bind(QString::fromLatin1(name), rows);
    report.setMasterLink(QStringLiteral("RMDBDataSet1"));
    report.prepare([](qint64, qint64) { return true; }, &error);
    return 0;
}
