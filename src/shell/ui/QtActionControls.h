#pragma once
// The main window's menu items, toolbar buttons and toolbar as the action manager drives them.
#include "shell/MainWindowLogic.h"
#include "shell/clsAction.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QToolBar>

// A menu item or toolbar button: a QAction carrying the Tag.
class QtActionControl : public ActionControl
{
public:
    QtActionControl(Kind kind, QAction* action)
        : m_kind(kind), m_action(action), m_caption(action ? action->text() : QString())
    {
    }
    Kind ControlKind() const override { return m_kind; }
    QString Tag() const override { return m_tag; }
    void SetTag(const QString& tag) { m_tag = tag; }
    bool IsEnabled() const override { return m_action && m_action->isEnabled(); }
    void SetEnabled(bool enabled) override
    {
        if (m_action)
            m_action->setEnabled(enabled);
    }
    bool IsVisible() const override { return m_action && m_action->isVisible(); }
    // A hidden menu item gives up its access key: the menu bar keeps listening for the letters
    // of its hidden menus, and a letter that a hidden menu shares with a shown one would reach
    // the hidden one first (Alt+T the hidden Transmitter menu instead of Tools).
    void SetVisible(bool visible) override
    {
        if (!m_action)
            return;
        m_action->setVisible(visible);
        ShowCaption();
    }
    bool IsChecked() const override { return m_action && m_action->isChecked(); }
    void SetChecked(bool checked) override
    {
        if (!m_action)
            return;
        if (checked && !m_action->isCheckable())
            m_action->setCheckable(true);
        m_action->setChecked(checked);
    }
    bool IsCheckStyle() const override { return m_kind == Button && m_checkStyle; }
    void SetCheckStyle(bool value)
    {
        m_checkStyle = value;
        if (m_action)
            m_action->setCheckable(value);
    }
    void SetCaption(const QString& caption) override
    {
        if (m_kind != MenuItem)
            return;
        m_caption = caption;
        ShowCaption();
    }
    QAction* Action() const { return m_action; }
    QStringList Captions() const override
    {
        if (!m_action)
            return {};
        if (m_kind != MenuItem)
            return {m_action->toolTip()};
        // The item's caption after those of the menus it sits in.
        QStringList path;
        for (const QAction* step = m_action; step;) {
            path.prepend(step->text());
            const QMenu* menu = nullptr;
            for (QObject* o : step->associatedObjects())
                if ((menu = qobject_cast<const QMenu*>(o)))
                    break;
            step = menu ? menu->menuAction() : nullptr;
        }
        return path;
    }

private:
    void ShowCaption()
    {
        if (!m_action || m_kind != MenuItem)
            return;
        const QString text = m_action->isVisible() ? m_caption : MainWindowLogic::WithoutAccessKey(m_caption);
        if (m_action->text() != text)
            m_action->setText(text);
    }

    Kind m_kind;
    QPointer<QAction> m_action;
    QString m_caption;  // the item's caption with its access key, as shown while it is visible
    QString m_tag;
    bool m_checkStyle = false;
};

class QtToolbarControl : public ActionControl
{
public:
    QtToolbarControl(QToolBar* bar, QString tag) : m_bar(bar), m_tag(std::move(tag)) {}
    Kind ControlKind() const override { return Toolbar; }
    QString Tag() const override { return m_tag; }
    bool IsEnabled() const override { return m_bar && m_bar->isEnabled(); }
    void SetEnabled(bool e) override
    {
        if (m_bar)
            m_bar->setEnabled(e);
    }
    // The toolbar's own visibility flag, so it reads back while the window is not shown.
    bool IsVisible() const override { return m_bar && !m_bar->isHidden(); }
    void SetVisible(bool v) override
    {
        if (m_bar)
            m_bar->setVisible(v);
    }
    bool IsChecked() const override { return false; }
    void SetChecked(bool) override {}
    QToolBar* Bar() const { return m_bar; }

private:
    QPointer<QToolBar> m_bar;
    QString m_tag;
};
