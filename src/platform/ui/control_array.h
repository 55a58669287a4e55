#pragma once
// Control arrays: element 0 is laid out with the window; element n is created at run time
// as a copy of element 0 (its settings and its text included), named "name(n)", and can
// be destroyed again. Handlers registered on the array run for every element, with the
// element's index, like the shared event procedures of a control array.
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <type_traits>
#include <vector>

#include "platform/ui/events.h"

namespace orbisk::ui {

// Copies what a created element takes over from element 0; without with_text, not its text
// (nor a combo box's list), for a caller that writes them itself right after.
void copy_control(const QWidget* from, QWidget* to, bool with_text = true);
QString element_name(const QString& base, int index);

template <class W>
class ControlArray {
public:
    ControlArray() = default;
    ControlArray(QString base, W* element0) { set_element0(std::move(base), element0); }

    void set_element0(QString base, W* element0)
    {
        base_ = std::move(base);
        names_.clear();
        elements_.clear();
        elements_[0] = element0;
        element0->setObjectName(element_name(base_, 0));
        attach(0, element0);
    }

    const QString& base_name() const { return base_; }

    // With keep_unloaded, unload(n) hides element n and keeps it (nameless, outside the array)
    // for the next load(n), which gives it element 0's text (with_text) and enabled state
    // again without creating a widget: for arrays whose elements come and go often and whose
    // element 0 keeps its look. unload(n, false) leaves a kept element shown and named until
    // hide_unloaded(), for a caller that loads most of them again right away.
    void set_keep_unloaded(bool keep) { keep_ = keep; }
    void hide_unloaded()
    {
        for (int n : shown_) {
            auto it = kept_.find(n);
            if (it == kept_.end() || !it->second)
                continue;  // loaded again
            it->second->hide();
            it->second->setObjectName(QString());
        }
        shown_.clear();
    }

    // Element n, or nullptr when it is not loaded.
    W* operator[](int n) const
    {
        auto it = elements_.find(n);
        return it == elements_.end() ? nullptr : it->second.data();
    }
    bool loaded(int n) const { return (*this)[n] != nullptr; }
    int ubound() const { return elements_.empty() ? -1 : elements_.rbegin()->first; }
    int count() const { return int(elements_.size()); }

    // Creates element n as a copy of element 0 in element 0's parent (see copy_control for
    // with_text).
    W* load(int n, bool with_text = true)
    {
        W* e0 = (*this)[0];
        if (!e0 || n <= 0 || loaded(n))
            return (*this)[n];
        if (auto kept = kept_.find(n); kept != kept_.end()) {
            W* w = kept->second.data();
            kept_.erase(kept);
            if (w) {
                // Its handlers are still bound, to index n; the rest of its look is element 0's.
                if (w->isEnabled() != e0->isEnabled())
                    w->setEnabled(e0->isEnabled());
                if (with_text) {
                    if constexpr (std::is_base_of_v<QComboBox, W>) {
                        w->clear();
                        for (int i = 0; i < e0->count(); ++i)
                            w->addItem(e0->itemText(i), e0->itemData(i));
                        w->setCurrentIndex(e0->currentIndex());
                        if (e0->isEditable())
                            w->setEditText(e0->currentText());
                    } else if constexpr (std::is_base_of_v<QLineEdit, W>) {
                        w->setText(e0->text());
                    } else {
                        copy_control(e0, w, true);
                    }
                }
                if (w->objectName() != name_of(n))
                    w->setObjectName(name_of(n));
                elements_[n] = w;
                return w;
            }
        }
        auto* w = new W(e0->parentWidget());
        copy_control(e0, w, with_text);
        w->setObjectName(name_of(n));
        elements_[n] = w;
        attach(n, w);
        return w;
    }

    // Destroys element n (never element 0).
    void unload(int n, bool hide = true)
    {
        if (n <= 0)
            return;
        auto it = elements_.find(n);
        if (it == elements_.end())
            return;
        if (it->second) {
            if (keep_) {
                if (hide) {
                    it->second->hide();
                    it->second->setObjectName(QString());
                } else {
                    shown_.push_back(n);
                }
                kept_[n] = it->second;
            } else {
                delete it->second.data();
            }
        }
        elements_.erase(it);
    }

    // The index of a widget of this array, or -1.
    int index_of(const QObject* w) const
    {
        for (const auto& [i, e] : elements_)
            if (e.data() == w)
                return i;
        return -1;
    }

    void on_lost_focus(std::function<void(int)> h) { add([h](int i, W* w) { ui::on_lost_focus(w, [h, i] { h(i); }); }); }
    void on_got_focus(std::function<void(int)> h) { add([h](int i, W* w) { ui::on_got_focus(w, [h, i] { h(i); }); }); }
    void on_key_press(std::function<void(int, int&)> h)
    {
        add([h](int i, W* w) { ui::on_key_press(w, [h, i](int& k) { h(i, k); }); });
    }
    void on_insert(std::function<void(int, int&)> h)
    {
        add([h](int i, W* w) { ui::on_insert(w, [h, i](int& k) { h(i, k); }); });
    }
    void on_key_down(std::function<void(int, int&, Qt::KeyboardModifiers)> h)
    {
        add([h](int i, W* w) { ui::on_key_down(w, [h, i](int& k, Qt::KeyboardModifiers m) { h(i, k, m); }); });
    }
    void on_change(std::function<void(int)> h)
    {
        add([h](int i, W* w) { ui::on_change(w, [h, i] { h(i); }); });
    }
    void on_click(std::function<void(int)> h)
    {
        add([h](int i, W* w) { ui::on_click(w, [h, i] { h(i); }); });
    }

private:
    using Binder = std::function<void(int, W*)>;
    void add(Binder b)
    {
        for (auto& [i, e] : elements_)
            if (e)
                b(i, e.data());
        for (auto& [i, e] : kept_)
            if (e)
                b(i, e.data());
        binders_.push_back(std::move(b));
    }
    // "name(n)", made once per index.
    const QString& name_of(int n)
    {
        if (n >= int(names_.size()))
            names_.resize(n + 1);
        if (names_[n].isEmpty())
            names_[n] = element_name(base_, n);
        return names_[n];
    }
    void attach(int n, W* w)
    {
        for (auto& b : binders_)
            b(n, w);
    }

    QString base_;
    std::map<int, QPointer<W>> elements_;
    std::map<int, QPointer<W>> kept_;  // unloaded elements kept for reuse
    std::vector<int> shown_;           // kept ones unloaded without hiding
    bool keep_ = false;
    std::vector<Binder> binders_;
    std::vector<QString> names_;
};

}  // namespace orbisk::ui
