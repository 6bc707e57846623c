#pragma once
// A units control without a window, for printing many values: it answers the members through
// which the dictionary sets up a StdUnits2 and reads its text back, and writes each value as a
// StdUnits2 with the given fonts and width would show it, without laying out widgets per value.
#include "controls/StdUnitsCore.h"

#include <QFont>
#include <QFontMetrics>
#include <QHash>

class StdUnits2Formatter : public StdUnitsCore, private StdUnitsView {
    Q_OBJECT
    Q_PROPERTY(QString Tag READ Tag WRITE setTag)
    Q_PROPERTY(QString ToolTipText READ ToolTipText WRITE setToolTipText)
    Q_PROPERTY(QString ControlType READ ControlType CONSTANT)

public:
    // valueFont and unitsFont are those of the control's value box and units; width its width.
    StdUnits2Formatter(QObject* parent, const QFont& valueFont, const QFont& unitsFont, int width);

    QString Tag() const { return tag_; }
    void setTag(const QString& tag) { tag_ = tag; }
    QString ToolTipText() const { return toolTip_; }
    void setToolTipText(const QString& text) { toolTip_ = text; }
    QString ControlType() const { return QStringLiteral("STDUNITS2"); }
    Q_INVOKABLE bool IsTwoValuedDisplay(int units) const { return StdUnitsCore::IsTwoValuedDisplay(units); }

private:
    // StdUnitsView.
    QString BoxText(int box) const override { return text_[box == 2]; }
    void SetBoxText(int box, const QString& text) override;
    quint32 BoxColour(int box) const override { return colour_[box == 2]; }
    void SetBoxColour(int box, quint32 colour) override { colour_[box == 2] = colour; }
    int CharLimit() const override;
    QString UnitsCaption() const override { return caption_; }
    void SetUnitsCaption(const QString& caption) override { caption_ = caption; }
    void FillUnitsList(const QList<int>&, int) override {}
    void OpenUnitsList(int) override {}
    void Layout() override;
    void UpdateToolTips(int) override {}
    void Beep() override {}

    int Advance(const QFontMetrics& fm, QHash<QString, int>& known, const QString& text) const;

    QString tag_, toolTip_, caption_;
    QString text_[2];
    quint32 colour_[2] = {0x80000008u, 0x80000008u};
    QFontMetrics valueFm_, unitsFm_;
    int width_;
    int zero_;             // the advance of "0", by which StdUnits2 counts the characters that fit
    mutable int valueWidth_ = 0;   // the first value box's width at the last layout, as StdUnits2 sizes it
    // A layout with a label leaves the measuring of its text to CharLimit: the text measured
    // and the width it cannot go below.
    mutable bool widthPending_ = false;
    QString pendingText_;
    int pendingFloor_ = 0;
    mutable QHash<QString, int> valueAdvances_, unitsAdvances_;
};
