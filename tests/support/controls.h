#pragma once

#include <QObject>
#include <QString>

#include <stdexcept>
#include <string>

// A control of a window found by its object name: the windows keep their controls private.
// Throws (the test fails) when there is none of that name and type below root.
template <typename Control> Control* control(const QObject* root, const char* name) {
    auto* found = root->findChild<Control*>(QString::fromUtf8(name));
    if (!found)
        throw std::runtime_error(std::string("no control ") + name);
    return found;
}
