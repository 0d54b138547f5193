#pragma once
// The designer's property panel: the selected objects' name, place and size, text or
// expression with a field chooser (each link's columns), font, alignment, frame and
// format; with no object selected, the current band's height and data link. Every
// change goes through the document, so it is one undo step.
#include "platform/report/design_document.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFontComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace polan::report {

class DesignProperties : public QWidget
{
    Q_OBJECT
public:
    explicit DesignProperties(DesignDocument *document, QWidget *parent = nullptr);

    // The reference to the column chosen in the field chooser, or empty.
    QString chosenField() const;
    void focusText();

    QLineEdit *EdtName;
    QDoubleSpinBox *SpnLeft, *SpnTop, *SpnWidth, *SpnHeight;
    QPlainTextEdit *MemoText;
    QPushButton *BtnApplyText;
    QComboBox *CmbLink;
    QListWidget *LstColumns;
    QPushButton *BtnInsertField;
    QFontComboBox *CmbFont;
    QDoubleSpinBox *SpnFontSize;
    QCheckBox *ChkBold, *ChkItalic, *ChkUnderline;
    QComboBox *CmbHAlign, *CmbVAlign;
    QCheckBox *ChkWordWrap, *ChkStretch;
    QCheckBox *ChkFrameLeft, *ChkFrameTop, *ChkFrameRight, *ChkFrameBottom;
    QDoubleSpinBox *SpnLineWidth;
    QComboBox *CmbFormat;
    QLabel *LblBandKind;
    QDoubleSpinBox *SpnBandHeight;
    QComboBox *CmbBandLink;

    void applyText();
    void insertField();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refresh();
    void fillColumns();
    void applyGeometry();
    void applyFrame();
    void applyAlignment();
    const ReportObject *firstObject() const;

    DesignDocument *m_document;
    QGroupBox *m_objectBox;
    QGroupBox *m_textBox;
    QGroupBox *m_bandBox;
    bool m_refreshing = false;
    int m_shownBand = -1;
};

} // namespace polan::report
