#pragma once
// The window of an Excel import: the workbook's path, a progress bar, the sample
// workbook. Every data row of the first sheet becomes a row of the target list, all in
// one transaction, so a refused row, an error or 取消 (while the workbook is read or
// its rows stored) leaves nothing of the run stored.
#include "platform/ui/form.h"

#include <functional>
#include <memory>
#include <optional>

class QLineEdit;
class QProgressBar;
class QPushButton;

namespace polan {
namespace db {
class Query;
}
namespace sheet {
struct FirstSheet;
}
class ImportSheet;

class ExcelImportWindow : public ui::Form
{
    Q_OBJECT
protected:
    struct Kind
    {
        const char *objectName;
        QString caption;
        QString templateName; // the sample workbook in the program folder
        std::function<std::unique_ptr<ImportSheet>(sheet::FirstSheet)> readSheet;
        db::Query *list; // the rows are appended here; reloaded when a run fails
    };
    ExcelImportWindow(Kind kind, QWidget *parent);

private:
    void BitBtn1Click();
    void BtnokClick();
    void BtnOpenClick();
    std::optional<sheet::FirstSheet> readShowingProgress(const QString &path);
    void importWorkbook(const QString &path);
    void showProgress(int stored);
    void undoRun();

    const Kind m_kind;
    QLineEdit *Edtexcelpath;
    QPushButton *BitBtn1;
    QProgressBar *ProgressBar1;
    QPushButton *Btnok;
    QPushButton *BtnOpen;
    QPushButton *Btnexit;
};

} // namespace polan
