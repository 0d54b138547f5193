/*
 * Builds the designer's property panel and keeps it in step with a DesignDocument: group boxes for
 * the selected object's name, place and size, its text and fields, its font, alignment, frame and
 * format, and the current band. refresh copies the first selected object and the current band into
 * the widgets whenever the document signals a selection or layout change, with m_refreshing set so
 * the widgets' own change signals are ignored meanwhile. User edits go the other way: each handler
 * calls one DesignDocument operation, which makes the change one undo step and leads to the next
 * refresh.
 */
#include "platform/report/design_properties.h"

#include "platform/report/band_kinds.h"
#include "platform/report/object_kinds.h"
#include "platform/report/report.h"
#include "platform/report/report_expression.h"
#include "platform/report/report_render.h"
#include "platform/ui/number_box.h"
#include "platform/ui/wheel_guard.h"
#include "platform/ui/widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace polan::report {

namespace {
using ui::named;

// A spin box from min to 2000 mm in half-millimetre steps; with keyboard tracking off, typing
// emits no value change per keystroke, and the handlers below listen for editingFinished.
QDoubleSpinBox *millimetres(const char *name, QWidget *parent, double min = 0)
{
    auto *spin = named(new ui::MeasureBox(parent), name);
    spin->setRange(min, 2000);
    spin->setDecimals(1);
    spin->setSingleStep(0.5);
    spin->setSuffix(QStringLiteral(" mm"));
    spin->setKeyboardTracking(false);
    return spin;
}

// A choice in the format box: the caption is shown and the format string is kept as the item's
// data, which is what setFormat receives.
struct FormatChoice
{
    const char *caption;
    const char *format;
};
const FormatChoice kFormats[] = {
    {"无", ""},
    {"金额 (0.00)", "0.00"},
    {"金额 (#,##0.00)", "#,##0.00"},
    {"日期 (yyyy-MM-dd)", "yyyy-MM-dd"},
    {"日期 (yyyy年M月d日)", "yyyy年M月d日"},
};

// Widgets side by side in one row of a form.
QHBoxLayout *row(std::initializer_list<QWidget *> widgets)
{
    auto *layout = new QHBoxLayout;
    for (QWidget *w : widgets)
        layout->addWidget(w);
    return layout;
}

// Indexed by the alignment combo boxes, so their items must stay in this order: left, centre,
// right; top, centre, bottom.
const Qt::Alignment kHorizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
const Qt::Alignment kVertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
} // namespace

DesignProperties::DesignProperties(DesignDocument *document, QWidget *parent) : QWidget(parent), m_document(document)
{
    setObjectName(QStringLiteral("DesignProperties"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(buildObjectBox());
    layout->addWidget(buildTextBox());
    layout->addWidget(buildStyleBox());
    layout->addWidget(buildBandBox());
    layout->addStretch();

    // Links and their columns: what the report has bound.
    CmbLink->addItems(m_document->report().linkNames());
    // The leading empty item stands for a band without a link; refreshBand falls back to it.
    CmbBandLink->addItem(QString());
    CmbBandLink->addItems(m_document->report().linkNames());
    // The combo boxes are filled before the connect calls below, so no handler runs yet; the
    // column list therefore has to be filled by hand here.
    fillColumns();

    connectObject();
    connectStyle();
    connectBand();
    // Any change to the selection or the layout rewrites every widget from the document.
    connect(m_document, &DesignDocument::selectionChanged, this, &DesignProperties::refresh);
    connect(m_document, &DesignDocument::layoutChanged, this, &DesignProperties::refresh);
    refresh();
    // Scrolling the panel past a box never changes the report.
    ui::leaveWheelToPanel(this);
}

QGroupBox *DesignProperties::buildObjectBox()
{
    m_objectBox = new QGroupBox(QStringLiteral("对象"), this);
    EdtName = named(new QLineEdit(m_objectBox), "EdtName");
    SpnLeft = millimetres("SpnLeft", m_objectBox);
    SpnTop = millimetres("SpnTop", m_objectBox);
    SpnWidth = millimetres("SpnWidth", m_objectBox);
    SpnHeight = millimetres("SpnHeight", m_objectBox);
    auto *objectForm = new QFormLayout(m_objectBox);
    objectForm->addRow(QStringLiteral("名称："), EdtName);
    auto *place = new QHBoxLayout;
    place->addWidget(new QLabel(QStringLiteral("左"), m_objectBox));
    place->addWidget(SpnLeft);
    place->addWidget(new QLabel(QStringLiteral("上"), m_objectBox));
    place->addWidget(SpnTop);
    objectForm->addRow(QStringLiteral("位置："), place);
    auto *size = new QHBoxLayout;
    size->addWidget(new QLabel(QStringLiteral("宽"), m_objectBox));
    size->addWidget(SpnWidth);
    size->addWidget(new QLabel(QStringLiteral("高"), m_objectBox));
    size->addWidget(SpnHeight);
    objectForm->addRow(QStringLiteral("大小："), size);
    return m_objectBox;
}

QGroupBox *DesignProperties::buildTextBox()
{
    m_textBox = new QGroupBox(QStringLiteral("文本 / 表达式"), this);
    MemoText = named(new QPlainTextEdit(m_textBox), "MemoText");
    MemoText->setToolTip(QStringLiteral("文字与字段引用混排，如 合同编号：[RMDBDataSet1.\"htbh\"]；"
                                        "[Page#] 页码，[TotalPages] 总页数，[Date] 日期"));
    MemoText->setFixedHeight(64);
    // eventFilter applies the text on focus loss and on Ctrl+Enter; typing alone changes nothing
    // in the layout.
    MemoText->installEventFilter(this);
    BtnApplyText = named(new QPushButton(QStringLiteral("应用文本"), m_textBox), "BtnApplyText");
    CmbLink = named(new QComboBox(m_textBox), "CmbLink");
    LstColumns = named(new QListWidget(m_textBox), "LstColumns");
    LstColumns->setMinimumHeight(110);
    BtnInsertField = named(new QPushButton(QStringLiteral("插入字段"), m_textBox), "BtnInsertField");
    auto *textLayout = new QVBoxLayout(m_textBox);
    textLayout->addWidget(MemoText);
    textLayout->addWidget(BtnApplyText, 0, Qt::AlignRight);
    auto *linkRow = new QHBoxLayout;
    linkRow->addWidget(new QLabel(QStringLiteral("数据连接："), m_textBox));
    linkRow->addWidget(CmbLink, 1);
    textLayout->addLayout(linkRow);
    textLayout->addWidget(new QLabel(QStringLiteral("字段（双击插入）："), m_textBox));
    textLayout->addWidget(LstColumns);
    textLayout->addWidget(BtnInsertField, 0, Qt::AlignRight);
    return m_textBox;
}

QGroupBox *DesignProperties::buildStyleBox()
{
    auto *box = new QGroupBox(QStringLiteral("字体、对齐、边框与格式"), this);
    CmbFont = named(new QFontComboBox(box), "CmbFont");
    SpnFontSize = named(new ui::MeasureBox(box), "SpnFontSize");
    SpnFontSize->setRange(4, 72);
    SpnFontSize->setDecimals(1);
    SpnFontSize->setKeyboardTracking(false);
    ChkBold = named(new QCheckBox(QStringLiteral("粗体"), box), "ChkBold");
    ChkItalic = named(new QCheckBox(QStringLiteral("斜体"), box), "ChkItalic");
    ChkUnderline = named(new QCheckBox(QStringLiteral("下划线"), box), "ChkUnderline");
    CmbHAlign = named(new QComboBox(box), "CmbHAlign");
    CmbHAlign->addItems({QStringLiteral("左对齐"), QStringLiteral("居中"), QStringLiteral("右对齐")});
    CmbVAlign = named(new QComboBox(box), "CmbVAlign");
    CmbVAlign->addItems({QStringLiteral("顶端"), QStringLiteral("居中"), QStringLiteral("底端")});
    ChkWordWrap = named(new QCheckBox(QStringLiteral("自动换行"), box), "ChkWordWrap");
    ChkStretch = named(new QCheckBox(QStringLiteral("自动伸展"), box), "ChkStretch");
    ChkFrameLeft = named(new QCheckBox(QStringLiteral("左"), box), "ChkFrameLeft");
    ChkFrameTop = named(new QCheckBox(QStringLiteral("上"), box), "ChkFrameTop");
    ChkFrameRight = named(new QCheckBox(QStringLiteral("右"), box), "ChkFrameRight");
    ChkFrameBottom = named(new QCheckBox(QStringLiteral("下"), box), "ChkFrameBottom");
    SpnLineWidth = millimetres("SpnLineWidth", box);
    SpnLineWidth->setDecimals(2);
    SpnLineWidth->setSingleStep(0.1);
    // Overrides the 0 to 2000 range set by millimetres: line widths run from 0.05 to 5 mm in 0.1
    // steps with two decimals.
    SpnLineWidth->setRange(0.05, 5);
    CmbFormat = named(new QComboBox(box), "CmbFormat");
    for (const FormatChoice &f : kFormats)
        CmbFormat->addItem(QString::fromUtf8(f.caption), QString::fromUtf8(f.format));
    auto *form = new QFormLayout(box);
    form->addRow(QStringLiteral("字体："), CmbFont);
    form->addRow(QStringLiteral("字号："), row({SpnFontSize, ChkBold, ChkItalic, ChkUnderline}));
    form->addRow(QStringLiteral("对齐："), row({CmbHAlign, CmbVAlign}));
    form->addRow(QString(), row({ChkWordWrap, ChkStretch}));
    form->addRow(QStringLiteral("边框："), row({ChkFrameLeft, ChkFrameTop, ChkFrameRight, ChkFrameBottom}));
    form->addRow(QStringLiteral("线宽："), SpnLineWidth);
    form->addRow(QStringLiteral("格式："), CmbFormat);
    return box;
}

QGroupBox *DesignProperties::buildBandBox()
{
    m_bandBox = new QGroupBox(QStringLiteral("区域"), this);
    LblBandKind = named(new QLabel(m_bandBox), "LblBandKind");
    // A band is at least 1 mm high in this box.
    SpnBandHeight = millimetres("SpnBandHeight", m_bandBox, 1);
    CmbBandLink = named(new QComboBox(m_bandBox), "CmbBandLink");
    ChkKeepWithNext = named(new QCheckBox(QStringLiteral("与下一区域的首行同页"), m_bandBox), "ChkKeepWithNext");
    ChkKeepWithNext->setToolTip(QStringLiteral("标题、表头等：不单独留在页尾"));
    CmbMasterKey = named(new QComboBox(m_bandBox), "CmbMasterKey");
    CmbDetailKey = named(new QComboBox(m_bandBox), "CmbDetailKey");
    const QString relation = QStringLiteral("明细数据只打印主数据当前行的记录：主数据的此字段等于明细的关联字段");
    CmbMasterKey->setToolTip(relation);
    CmbDetailKey->setToolTip(relation);
    auto *form = new QFormLayout(m_bandBox);
    form->addRow(QStringLiteral("类型："), LblBandKind);
    form->addRow(QStringLiteral("高度："), SpnBandHeight);
    form->addRow(QStringLiteral("数据连接："), CmbBandLink);
    form->addRow(QString(), ChkKeepWithNext);
    form->addRow(QStringLiteral("主数据字段："), CmbMasterKey);
    form->addRow(QStringLiteral("明细关联字段："), CmbDetailKey);
    return m_bandBox;
}

void DesignProperties::connectObject()
{
    connect(EdtName, &QLineEdit::editingFinished, this, [this] {
        // Renames only on an actual change, so leaving the field untouched adds no undo step; the
        // refresh afterwards shows the name the document kept, since it keeps names unique.
        if (!m_refreshing && firstObject() && EdtName->text() != firstObject()->name)
            m_document->setObjectName(EdtName->text());
        refresh();
    });
    // Any of the four boxes sends the whole rectangle through applyGeometry.
    for (QDoubleSpinBox *spin : {SpnLeft, SpnTop, SpnWidth, SpnHeight})
        connect(spin, &QDoubleSpinBox::editingFinished, this, &DesignProperties::applyGeometry);
    connect(BtnApplyText, &QPushButton::clicked, this, &DesignProperties::applyText);
    // Picking another link refills the column list.
    connect(CmbLink, &QComboBox::currentIndexChanged, this, &DesignProperties::fillColumns);
    connect(BtnInsertField, &QPushButton::clicked, this, &DesignProperties::insertField);
    connect(LstColumns, &QListWidget::itemDoubleClicked, this, &DesignProperties::insertField);
}

void DesignProperties::connectStyle()
{
    connect(CmbFont, &QFontComboBox::currentFontChanged, this, [this](const QFont &font) {
        // currentFontChanged also fires when refreshObject sets the font, hence the guard.
        if (!m_refreshing)
            m_document->setStyle([&](TextStyle &s) { s.fontFamily = font.family(); }, QStringLiteral("修改字体"));
    });
    connect(SpnFontSize, &QDoubleSpinBox::editingFinished, this, [this] {
        const double fontSize = SpnFontSize->value();
        // editingFinished also fires when focus merely leaves the box; comparing with the first
        // selected object keeps that from pushing an unchanged size as an undo step.
        if (!m_refreshing && firstObject() && firstObject()->style.fontSize != fontSize)
            m_document->setStyle([&](TextStyle &s) { s.fontSize = fontSize; }, QStringLiteral("修改字号"));
    });
    // One handler per boolean style field: the member pointer picks which flag of TextStyle the
    // toggle sets, and what becomes the undo step's text.
    auto styleFlag = [this](QCheckBox *box, bool TextStyle::*flag, const QString &what) {
        connect(box, &QCheckBox::toggled, this, [this, flag, what](bool on) {
            if (!m_refreshing)
                m_document->setStyle([&](TextStyle &s) { s.*flag = on; }, what);
        });
    };
    styleFlag(ChkBold, &TextStyle::bold, QStringLiteral("粗体"));
    styleFlag(ChkItalic, &TextStyle::italic, QStringLiteral("斜体"));
    styleFlag(ChkUnderline, &TextStyle::underline, QStringLiteral("下划线"));
    styleFlag(ChkWordWrap, &TextStyle::wordWrap, QStringLiteral("自动换行"));
    // Stretch is a field of the object, not of its style, so it has its own document call.
    connect(ChkStretch, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_refreshing)
            m_document->setStretch(on);
    });
    // activated fires only on a user's choice, not when refreshObject sets the index.
    connect(CmbHAlign, &QComboBox::activated, this, &DesignProperties::applyAlignment);
    connect(CmbVAlign, &QComboBox::activated, this, &DesignProperties::applyAlignment);
    // Every frame box goes through applyFrame, which writes all four sides at once.
    for (QCheckBox *c : {ChkFrameLeft, ChkFrameTop, ChkFrameRight, ChkFrameBottom})
        connect(c, &QCheckBox::toggled, this, &DesignProperties::applyFrame);
    // Needs only a selection, not a text kind, matching refreshObject, which enables this box for
    // any selected object.
    connect(SpnLineWidth, &QDoubleSpinBox::editingFinished, this, [this] {
        if (!m_refreshing && !m_document->selection().isEmpty())
            m_document->setLineWidth(SpnLineWidth->value());
    });
    // The chosen item's data, not its caption, is passed as the format.
    connect(CmbFormat, &QComboBox::activated, this, [this](int index) {
        if (!m_refreshing)
            m_document->setFormat(CmbFormat->itemData(index).toString());
    });
}

void DesignProperties::connectBand()
{
    // Band edits always target the document's current band; refreshBand disables the whole band
    // box when there is none.
    connect(SpnBandHeight, &QDoubleSpinBox::editingFinished, this, [this] {
        if (!m_refreshing)
            m_document->setBandHeight(m_document->currentBand(), SpnBandHeight->value());
    });
    connect(CmbBandLink, &QComboBox::activated, this, [this] {
        if (!m_refreshing)
            m_document->setBandLink(m_document->currentBand(), CmbBandLink->currentText());
    });
    connect(ChkKeepWithNext, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_refreshing)
            m_document->setBandKeepWithNext(m_document->currentBand(), on);
    });
    connect(CmbMasterKey, &QComboBox::activated, this, &DesignProperties::applyRelation);
    connect(CmbDetailKey, &QComboBox::activated, this, &DesignProperties::applyRelation);
}

const ReportObject *DesignProperties::firstObject() const
{
    const QVector<ObjectRef> &selection = m_document->selection();
    // The panel shows the first selected object; null when nothing is selected.
    return selection.isEmpty() ? nullptr : &m_document->object(selection.first());
}

void DesignProperties::refresh()
{
    // Setting widget values below emits their change signals; with the flag set, every guarded
    // handler returns without touching the document.
    m_refreshing = true;
    refreshObject(firstObject());
    refreshBand();
    m_refreshing = false;
}

void DesignProperties::refreshObject(const ReportObject *o)
{
    // Name, position and size edit a single object only, so that box is disabled for no selection
    // or several.
    const bool single = m_document->selection().size() == 1;
    m_objectBox->setEnabled(single);
    m_textBox->setEnabled(o != nullptr);
    const bool text = o && traitsOf(o->kind).hasText;
    MemoText->setEnabled(text);
    BtnApplyText->setEnabled(MemoText->isEnabled());
    // With nothing selected, a default-constructed object supplies the values shown.
    const ReportObject blank;
    const ReportObject &shown = o ? *o : blank;
    EdtName->setText(single ? shown.name : QString());
    SpnLeft->setValue(shown.geometry.left());
    SpnTop->setValue(shown.geometry.top());
    SpnWidth->setValue(shown.geometry.width());
    SpnHeight->setValue(shown.geometry.height());
    // Replaced only on a real difference, since setPlainText resets the cursor and the editor's
    // own undo history, which every layout change would otherwise do.
    if (MemoText->toPlainText() != shown.text)
        MemoText->setPlainText(shown.text);
    const TextStyle &s = shown.style;
    CmbFont->setCurrentFont(reportFont(s, s.fontSize)); // an empty family shows the report's default face
    SpnFontSize->setValue(s.fontSize);
    ChkBold->setChecked(s.bold);
    ChkItalic->setChecked(s.italic);
    ChkUnderline->setChecked(s.underline);
    // AlignHCenter is tested before AlignRight and anything with neither shows as left; vertically
    // top is tested, then bottom, otherwise centre.
    CmbHAlign->setCurrentIndex(s.alignment & Qt::AlignHCenter ? 1 : s.alignment & Qt::AlignRight ? 2 : 0);
    CmbVAlign->setCurrentIndex(s.alignment & Qt::AlignTop ? 0 : s.alignment & Qt::AlignBottom ? 2 : 1);
    ChkWordWrap->setChecked(s.wordWrap);
    ChkStretch->setChecked(shown.stretch);
    ChkFrameLeft->setChecked(s.frame.left);
    ChkFrameTop->setChecked(s.frame.top);
    ChkFrameRight->setChecked(s.frame.right);
    ChkFrameBottom->setChecked(s.frame.bottom);
    // The one box shows the frame width for kinds with text and the object's line width for the
    // others.
    SpnLineWidth->setValue(traitsOf(shown.kind).hasText ? s.frame.width : shown.lineWidth);
    const int format = CmbFormat->findData(shown.format);
    // A format not among kFormats shows the first entry.
    CmbFormat->setCurrentIndex(format < 0 ? 0 : format);
    // Font, alignment, frame and format controls apply only to kinds with text; the line width box
    // stays usable for any selected object.
    for (QWidget *w : std::initializer_list<QWidget *>{CmbFont, SpnFontSize, ChkBold, ChkItalic, ChkUnderline,
                                                       CmbHAlign, CmbVAlign, ChkWordWrap, ChkStretch, ChkFrameLeft,
                                                       ChkFrameTop, ChkFrameRight, ChkFrameBottom, CmbFormat})
        w->setEnabled(text);
    SpnLineWidth->setEnabled(o != nullptr);
}

void DesignProperties::refreshBand()
{
    const int band = m_document->currentBand();
    m_bandBox->setEnabled(band >= 0);
    // m_shownBand is reset too, so coming back to any band later counts as entering it.
    if (band < 0) {
        LblBandKind->clear();
        m_shownBand = band;
        return;
    }
    // Only a band different from m_shownBand switches CmbLink, so a link the user picked while
    // staying in the same band survives refreshes; setting CmbLink refills the columns through its
    // signal.
    const Band &b = m_document->layout().bands.at(band);
    // Entering a data band offers its link's columns first.
    if (band != m_shownBand && !b.dataLink.isEmpty() && CmbLink->findText(b.dataLink) >= 0)
        CmbLink->setCurrentText(b.dataLink);
    LblBandKind->setText(b.title());
    SpnBandHeight->setValue(b.height);
    // A link missing from the list, or none, shows the empty first item.
    CmbBandLink->setCurrentIndex(std::max(0, CmbBandLink->findText(b.dataLink)));
    ChkKeepWithNext->setChecked(b.keepWithNext);
    fillKeys(b, band);
    m_shownBand = band;
}

// The key choices of a detail band: the master link's columns and its own.
void DesignProperties::fillKeys(const Band &band, int index)
{
    // Only keyed band kinds have a master relation; for the others both key boxes stay empty and
    // disabled.
    const bool detail = traitsOf(band.kind).keyed;
    CmbMasterKey->clear();
    CmbDetailKey->clear();
    CmbMasterKey->setEnabled(detail);
    CmbDetailKey->setEnabled(detail);
    if (!detail)
        return;
    // Each list starts with an empty item, so an unbound key, or a name no longer among the
    // columns, shows as index 0.
    CmbMasterKey->addItem(QString());
    // The master side lists the columns of the link masterLinkOf finds for this band.
    CmbMasterKey->addItems(m_document->report().columnsOf(m_document->masterLinkOf(index)));
    CmbDetailKey->addItem(QString());
    CmbDetailKey->addItems(m_document->report().columnsOf(band.dataLink));
    CmbMasterKey->setCurrentIndex(std::max(0, CmbMasterKey->findText(band.masterKey)));
    CmbDetailKey->setCurrentIndex(std::max(0, CmbDetailKey->findText(band.detailKey)));
}

void DesignProperties::applyRelation()
{
    // Both keys are sent together whenever either box is chosen; both empty unbinds the band.
    if (!m_refreshing)
        m_document->setBandRelation(m_document->currentBand(), CmbMasterKey->currentText(), CmbDetailKey->currentText());
}

// Each column by its caption, where it has one, beside its name; the item keeps the name.
void DesignProperties::fillColumns()
{
    LstColumns->clear();
    const Report &report = m_document->report();
    const QString link = CmbLink->currentText();
    for (const QString &column : report.columnsOf(link)) {
        const QString caption = report.columnCaption(link, column);
        // Example: a column amount captioned Total is listed as Total followed by amount in
        // parentheses; without a caption, just amount.
        auto *item = new QListWidgetItem(caption.isEmpty() ? column : caption + QStringLiteral("（%1）").arg(column),
                                         LstColumns);
        // The bare column name, which chosenField turns into a field reference whatever the
        // caption.
        item->setData(Qt::UserRole, column);
    }
}

QString DesignProperties::chosenField() const
{
    const QListWidgetItem *item = LstColumns->currentItem();
    // No current item gives an empty string, which insertField treats as nothing to insert.
    if (!item)
        return {};
    return fieldReference(CmbLink->currentText(), item->data(Qt::UserRole).toString());
}

void DesignProperties::focusText()
{
    MemoText->setFocus();
    // Selecting everything lets the next keystroke replace the old text.
    MemoText->selectAll();
}

void DesignProperties::applyText()
{
    const ReportObject *o = firstObject();
    // An unchanged text returns early, so leaving the box without editing adds no undo step.
    if (m_refreshing || !o || MemoText->toPlainText() == o->text)
        return;
    m_document->setText(MemoText->toPlainText());
}

void DesignProperties::insertField()
{
    const QString field = chosenField();
    // A disabled text box means the selection has no text, so no field is inserted.
    if (field.isEmpty() || !MemoText->isEnabled())
        return;
    // Inserted at the cursor and applied at once, so each inserted field becomes its own undo
    // step.
    MemoText->insertPlainText(field);
    applyText();
}

void DesignProperties::applyGeometry()
{
    // Only exactly one selected object is edited; the spin boxes hold its rectangle within its
    // band.
    if (m_refreshing || m_document->selection().size() != 1)
        return;
    m_document->setObjectGeometry(m_document->selection().first(),
                                  QRectF(SpnLeft->value(), SpnTop->value(), SpnWidth->value(), SpnHeight->value()));
}

void DesignProperties::applyFrame()
{
    if (m_refreshing)
        return;
    // All four boxes are read, so toggling one side also gives every selected object the other
    // three sides as the panel shows them, which are those of the first selected object.
    const bool l = ChkFrameLeft->isChecked(), t = ChkFrameTop->isChecked(), r = ChkFrameRight->isChecked(),
               b = ChkFrameBottom->isChecked();
    m_document->setStyle(
        [&](TextStyle &s) {
            s.frame.left = l;
            s.frame.top = t;
            s.frame.right = r;
            s.frame.bottom = b;
        },
        QStringLiteral("修改边框"));
}

void DesignProperties::applyAlignment()
{
    if (m_refreshing)
        return;
    // Example: centre and bottom give AlignHCenter | AlignBottom; the new value replaces both axes
    // of the old alignment at once.
    const Qt::Alignment a = kHorizontal[CmbHAlign->currentIndex()] | kVertical[CmbVAlign->currentIndex()];
    m_document->setStyle([&](TextStyle &s) { s.alignment = a; }, QStringLiteral("修改对齐"));
}

bool DesignProperties::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == MemoText) {
        // The text applies when the box is left or on Ctrl+Enter.
        if (event->type() == QEvent::FocusOut)
            applyText();
        if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            // Ctrl+Enter applies and is consumed, so it inserts no line break; a plain Enter still
            // inserts one.
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && (key->modifiers() & Qt::ControlModifier)) {
                applyText();
                return true;
            }
        }
    }
    // Every other event, including the focus-out handled above, goes on to the base handling, so
    // the editor still loses focus normally.
    return QWidget::eventFilter(watched, event);
}

} // namespace polan::report
