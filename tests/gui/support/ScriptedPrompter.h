/*
 * Replaces the prompter in tests. Each error, confirmation and notice is appended to shown in
 * order, with its kind. confirm pops the next scripted answer and gives false once the answers run
 * out, and texts and last read the messages back.
 */
#pragma once
#include "gui/widgets/Prompter.h"

#include <QStringList>
#include <deque>

namespace cx::gui::test {

// Records every message and answers confirmations from a script (No when the script is empty).
class ScriptedPrompter : public Prompter {
public:
    struct Shown {
        enum Kind { Error, Confirm, Inform } kind;
        QString text;
    };
    void error(const QString& text) override { shown.push_back({Shown::Error, text}); }
    bool confirm(const QString& text) override {
        shown.push_back({Shown::Confirm, text});
        if (answers.empty()) return false;
        bool a = answers.front();
        answers.pop_front();
        return a;
    }
    void inform(const QString& text) override { shown.push_back({Shown::Inform, text}); }

    QStringList texts() const {
        QStringList l;
        for (const auto& s : shown) l << s.text;
        return l;
    }
    QString last() const { return shown.empty() ? QString() : shown.back().text; }

    std::deque<bool> answers;
    std::vector<Shown> shown;
};

}  // namespace cx::gui::test
