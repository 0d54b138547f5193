/*
 * Builds the identity-card lookup window and fills its read-only boxes from a typed number. The
 * number box's validator rewrites each edit into a plain form and refuses more than 18 characters.
 * The search button, or Enter in the box, parses that plain form with ParseIDNum. A good number
 * writes its kind, region code, region name, birthday, sex and check state into the boxes; a bad
 * one gives a message and clears them. The region table is loaded once, in the constructor, and
 * every later search reads it.
 */
#include "refdata/shengfenidsearch.h"

#include "platform/shell/program_folder.h"
#include "platform/text/entry_text.h"
#include "platform/ui/message.h"
#include "platform/ui/widgets.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QValidator>

namespace polan {
namespace {
using ui::named;

// A number as people type or paste it: full-width characters as ASCII, the blanks
// grouping its digits dropped and letters as capitals, before its length is counted.
QString plainIdNumber(const QString &text)
{
    // For example, "１１０ １０５x" becomes "110105X": full-width digits become ASCII, the blank goes
    // and the lower-case x is made a capital.
    QString plain;
    for (const QChar c : halfWidth(text))
        if (!c.isSpace())
            plain.append(c.toUpper());
    return plain;
}

// Rewrites the box's text to its plain form on every edit instead of refusing blanks or full-width
// characters. Only length is refused, and it never answers Intermediate, so returnPressed fires at
// any length up to 18 and BtnokClick decides whether the number is valid.
class IdNumberText : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &input, int &pos) const override
    {
        const QString plain = plainIdNumber(input);
        // Length is counted after plainIdNumber, so blanks and full-width forms never count
        // against the limit. Only the keystroke or paste that would make a 19th plain character is
        // dropped.
        if (plain.size() > IdNumberLength)
            return Invalid;
        // Keeps the cursor beside the same character: its new position is the plain length of the
        // text left of it. For example, "11 01" with the cursor at 3 (after the blank) gives "11",
        // so the cursor moves to 2.
        pos = int(plainIdNumber(input.left(pos)).size());
        input = plain;
        return Acceptable;
    }
    static constexpr int IdNumberLength = 18;
};

// The result boxes are read-only, so their text can be selected and copied but not edited.
QLineEdit *resultBox(const char *name)
{
    auto *box = named(new QLineEdit, name);
    box->setReadOnly(true);
    return box;
}
} // namespace

Tfrmshengfenidsearch::Tfrmshengfenidsearch(QWidget *parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("frmshengfenidsearch"));
    setWindowTitle(QStringLiteral("身份证号码查询"));
    // Together with SetFixedSize below, this keeps the dialog at the size its layout needs.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    leIDNum = named(new QLineEdit, "leIDNum");
    leIDNum->setMinimumWidth(240);
    leIDNum->setValidator(new IdNumberText(leIDNum));
    gbInfo = named(new QGroupBox(QStringLiteral("身份证号码信息")), "gbInfo");
    leIDNumType = resultBox("leIDNumType");
    leRegionCode = resultBox("leRegionCode");
    leRegionStr = resultBox("leRegionStr");
    leBirthday = resultBox("leBirthday");
    leSex = resultBox("leSex");
    leChecksum = resultBox("leChecksum");
    Btnok = named(new QPushButton(QStringLiteral("查询(&S)")), "Btnok");
    Btnclose = named(new QPushButton(QStringLiteral("取消(&C)")), "Btnclose");
    // Turning off auto-default means Enter in the number box searches only through the
    // returnPressed connection below and does not also press a default button.
    for (QPushButton *b : {Btnok, Btnclose})
        b->setAutoDefault(false);

    auto *number = new QFormLayout;
    number->addRow(QStringLiteral("请输入15位或18位身份证号码"), leIDNum);
    auto *info = new QFormLayout(gbInfo);
    info->addRow(QStringLiteral("类型"), leIDNumType);
    info->addRow(QStringLiteral("地区代码"), leRegionCode);
    info->addRow(QStringLiteral("地区名称"), leRegionStr);
    info->addRow(QStringLiteral("生日"), leBirthday);
    info->addRow(QStringLiteral("性别"), leSex);
    info->addRow(QStringLiteral("校验"), leChecksum);
    auto *buttons = ui::buttonRow({Btnok, Btnclose});
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(number);
    layout->addWidget(gbInfo);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(Btnok, &QPushButton::clicked, this, [this] { ui::guarded([this] { BtnokClick(); }); });
    // Enter and the button therefore both run the same guarded handler.
    connect(leIDNum, &QLineEdit::returnPressed, Btnok, &QPushButton::click);
    connect(Btnclose, &QPushButton::clicked, this, &QDialog::reject);

    // Loaded only here. A missing file gives a message, but the window still opens.
    if (!RegionCodes.LoadRegionCodeFile(programFolder() + RegionCodeFileName))
        ui::messageBox(QStringLiteral("找不到身份证数据文件。"), ui::applicationTitle(), ui::Icon::None);
}

// info is non-const because FillRegionStr writes the region's name into it.
QString Tfrmshengfenidsearch::regionText(TIDNumInfo &info) const
{
    // A code the file lacks is named as unknown rather than by a neighbouring region.
    return RegionCodes.FillRegionStr(info) ? info.RegionStr : QStringLiteral("未知");
}

void Tfrmshengfenidsearch::BtnokClick()
{
    TIDNumInfo info;
    // The box's text is made plain again, so the parse sees the same form the validator produces.
    if (!ParseIDNum(plainIdNumber(leIDNum->text()), info)) {
        ui::messageBox(QStringLiteral("输入的身份证号码不正确！"), QStringLiteral("提示"), ui::Icon::Information);
        // Clearing the boxes keeps the previous number's results from standing beside a rejected
        // one.
        for (QLineEdit *box : {leIDNumType, leRegionCode, leRegionStr, leBirthday, leSex, leChecksum})
            box->clear();
        return;
    }
    leIDNumType->setText(info.IDNumType == IDNumKind::Fifteen ? QStringLiteral("15位号码") : QStringLiteral("18位号码"));
    leRegionCode->setText(info.RegionCode);
    leRegionStr->setText(regionText(info));
    // Only the year is zero-padded, to four digits; for example, 1987-03-05 shows as "1987年3月5日".
    leBirthday->setText(QStringLiteral("%1年%2月%3日")
                            .arg(info.Birthday.year(), 4, 10, QLatin1Char('0'))
                            .arg(info.Birthday.month())
                            .arg(info.Birthday.day()));
    leSex->setText(info.Sex == IDSex::Male ? QStringLiteral("男") : QStringLiteral("女"));
    // Only IDChecksum::None is told apart here; every other state is shown as "校验正确".
    leChecksum->setText(info.Checksum == IDChecksum::None ? QStringLiteral("无校验") : QStringLiteral("校验正确"));
}

} // namespace polan
