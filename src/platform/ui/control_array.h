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
        count_ = 0;
        put(0, element0);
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
            Kept& k = kept_[n];
            if (!k.kept || !k.named || !k.w)
                continue;  // loaded again (or hidden since)
            k.w->hide();
            k.w->setObjectName(QString());
            k.named = false;
        }
        shown_.clear();
    }

    // Element n, or nullptr when it is not loaded.
    W* operator[](int n) const
    {
        return n >= 0 && n < int(elements_.size()) && elements_[n].loaded ? elements_[n].w.data() : nullptr;
    }
    bool loaded(int n) const { return (*this)[n] != nullptr; }
    int ubound() const { return int(elements_.size()) - 1; }
    int count() const { return count_; }

    // Creates element n as a copy of element 0 in element 0's parent (see copy_control for
    // with_text). Without with_enabled a kept element keeps its enabled state, for a caller
    // that sets it right after.
    W* load(int n, bool with_text = true, bool with_enabled = true)
    {
        W* e0 = (*this)[0];
        if (!e0 || n <= 0 || loaded(n))
            return (*this)[n];
        if (n < int(kept_.size()) && kept_[n].kept) {
            Kept k = std::move(kept_[n]);
            kept_[n] = Kept{};
            if (W* w = k.w.data()) {
                // Its handlers are still bound, to index n; the rest of its look is element 0's.
                if (with_enabled && w->isEnabled() != e0->isEnabled())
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
                if (!k.named)
                    w->setObjectName(name_of(n));
                put(n, w);
                return w;
            }
        }
        auto* w = new W(e0->parentWidget());
        copy_control(e0, w, with_text);
        w->setObjectName(name_of(n));
        put(n, w);
        attach(n, w);
        return w;
    }

    // Destroys element n (never element 0).
    void unload(int n, bool hide = true)
    {
        if (n <= 0 || n >= int(elements_.size()) || !elements_[n].loaded)
            return;
        QPointer<W> w = elements_[n].w;
        elements_[n] = Slot{};
        --count_;
        while (!elements_.empty() && !elements_.back().loaded)
            elements_.pop_back();
        if (!w)
            return;
        if (!keep_) {
            delete w.data();
            return;
        }
        if (hide) {
            w->hide();
            w->setObjectName(QString());
        } else {
            shown_.push_back(n);
        }
        if (n >= int(kept_.size()))
            kept_.resize(n + 1);
        kept_[n] = Kept{w, true, !hide};
    }

    // The index of a widget of this array, or -1.
    int index_of(const QObject* w) const
    {
        for (int i = 0; i < int(elements_.size()); ++i)
            if (elements_[i].loaded && elements_[i].w.data() == w)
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
        for (int i = 0; i < int(elements_.size()); ++i)
            if (elements_[i].loaded && elements_[i].w)
                b(i, elements_[i].w.data());
        for (int i = 0; i < int(kept_.size()); ++i)
            if (kept_[i].kept && kept_[i].w)
                b(i, kept_[i].w.data());
        binders_.push_back(std::move(b));
    }
    void put(int n, W* w)
    {
        if (n >= int(elements_.size()))
            elements_.resize(n + 1);
        if (!elements_[n].loaded)
            ++count_;
        elements_[n] = Slot{w, true};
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

    struct Slot {
        QPointer<W> w;
        bool loaded = false;
    };
    struct Kept {
        QPointer<W> w;
        bool kept = false;
        bool named = false;  // still shown and named (unloaded without hiding)
    };
    QString base_;
    std::vector<Slot> elements_;  // by index; the last one is loaded
    int count_ = 0;
    std::vector<Kept> kept_;      // unloaded elements kept for reuse, by index
    std::vector<int> shown_;      // kept ones unloaded without hiding
    bool keep_ = false;
    std::vector<Binder> binders_;
    std::vector<QString> names_;
};

}  // namespace orbisk::ui
