// The logic of one window: its caption, size, controls (children of the form,
// found by name) and its event handlers. A registry loads, activates and
// unloads it; a view, when there is one, draws it.
#pragma once

#include <QObject>
#include <QString>

namespace zrv {

class Control;
class MenuItem;
class FormRegistry;

class Form : public QObject {
    Q_OBJECT
public:
    // Where the window lives: the frame, a child of the frame, or a window of
    // its own beside the frame (modal dialogs, the calendar).
    enum class Kind { Frame, Child, TopLevel };

    Form(const QString& name, Kind kind = Kind::Child);
    const QString& name() const { return name_; }
    Kind kind() const { return kind_; }

    QString caption() const { return caption_; }
    void setCaption(const QString& c);
    // Size in twips (1440 to the inch); 0 leaves the view's own size.
    int width() const { return width_; }
    int height() const { return height_; }
    void setSize(int widthTwips, int heightTwips);
    int left() const { return left_; }
    int top() const { return top_; }
    void setPosition(int leftTwips, int topTwips);

    // Events, run by the registry.
    virtual void load() {}
    virtual void activate() {}
    // False cancels the closing.
    virtual bool queryUnload() { return true; }
    virtual void unload() {}

    // Closes the window: the registry unloads it.
    void close();
    // Shows a popup menu at the mouse pointer over this window.
    void popupMenu(MenuItem* menu);
    MenuItem* lastPopup() const { return lastPopup_; }

    Control* control(const QString& name) const;
    Control* focused() const { return focused_; }
    void setFocused(Control* c) { focused_ = c; }

    FormRegistry* registry() const { return registry_; }
    // Shown modally (through Dialogs) rather than as a window of its own.
    bool isModal() const { return modal_; }

Q_SIGNALS:
    void captionChanged();
    void geometryChanged();
    void closeRequested();
    void popupRequested(zrv::MenuItem* menu);

private:
    friend class FormRegistry;
    QString name_;
    Kind kind_;
    QString caption_;
    int width_ = 0;
    int height_ = 0;
    int left_ = -1;
    int top_ = -1;
    Control* focused_ = nullptr;
    MenuItem* lastPopup_ = nullptr;
    FormRegistry* registry_ = nullptr;
    bool modal_ = false;
};

}  // namespace zrv
