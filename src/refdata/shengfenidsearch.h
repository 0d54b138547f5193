#pragma once
// The identity-card lookup "身份证号码查询": checks a typed number and shows its kind,
// region, birthday, sex and check state. The region names come from regioncode.dat in
// the program folder, read each time the window is made.
#include "platform/ui/form.h"
#include "refdata/ascidnum.h"

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace polan {

inline const QString RegionCodeFileName = QStringLiteral("regioncode.dat");

class Tfrmshengfenidsearch : public ui::Form
{
    Q_OBJECT
public:
    // Says "找不到身份证数据文件。" when the region file gives no region.
    explicit Tfrmshengfenidsearch(QWidget *parent = nullptr);

private:
    QLineEdit *leIDNum;
    QGroupBox *gbInfo;
    QLineEdit *leIDNumType;
    QLineEdit *leRegionCode;
    QLineEdit *leRegionStr;
    QLineEdit *leBirthday;
    QLineEdit *leSex;
    QLineEdit *leChecksum;
    QPushButton *Btnok;
    QPushButton *Btnclose;

    void BtnokClick();
    QString regionText(TIDNumInfo &info) const;

    TRegionCodeTransArray RegionCodes; // read each time the window is made
};

} // namespace polan
