#pragma once
// Workbooks for the import tests: a header row and data rows given by header, written
// as .xlsx into a temporary folder of their own.
#include "platform/sheet/xlsx_writer.h"

#include <QDate>
#include <QMap>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <QVector>

namespace polan::test {

// The contract import's 31 column headers, in the order of its sample workbook.
inline const QStringList ContractImportHeaders{
    "合同编号", "合同名称",     "合同分类",     "所属项目", "合同形式",   "执行方式", "收付类型",   "合同金额",
    "结算方式", "货币类型",     "责任部门",     "责任人",   "业务员",     "合同标的", "签订日期",   "开始日期",
    "结束日期", "合同主要内容", "合同异常情况", "合同甲方", "甲方负责人", "合同乙方", "乙方负责人", "合同状态",
    "合同归档", "实物合同位置", "录入日期",     "录入人",   "修改人",     "修改日期", "备注"};

using SheetRow = QMap<QString, QVariant>; // header -> text, number or date cell; absent headers stay empty

class ImportWorkbooks
{
public:
    // Numbers (double) become number cells, dates day numbers shown as dates (as Excel
    // keeps them), anything else valid a text cell.
    QString write(const QStringList &headers, const QVector<SheetRow> &rows)
    {
        const QString path = m_dir.filePath(QStringLiteral("import%1.xlsx").arg(++m_files));
        sheet::XlsxWriter writer(path);
        for (int column = 0; column < headers.size(); ++column) {
            writer.writeText(0, column, headers[column]);
            for (int row = 0; row < rows.size(); ++row) {
                const QVariant value = rows[row].value(headers[column]);
                if (value.typeId() == QMetaType::Double)
                    writer.writeNumber(row + 1, column, value.toDouble());
                else if (value.typeId() == QMetaType::QDate)
                    writer.writeNumber(row + 1, column, double(QDate(1899, 12, 30).daysTo(value.toDate())),
                                       QStringLiteral("yyyy\"年\"m\"月\"d\"日\""));
                else if (value.isValid())
                    writer.writeText(row + 1, column, value.toString());
            }
        }
        writer.close();
        return path;
    }
    QString folder() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    int m_files = 0;
};

} // namespace polan::test
