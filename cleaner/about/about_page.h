#pragma once

#include "cleaner/about/companions.h"
#include "cleaner/locations/location_list.h"
#include "platform/drive_table.h"

#include <QObject>

#include <functional>
#include <vector>

class QGroupBox;
class QLabel;
class QWidget;

namespace cleaner {

// What the about page's commands need from the main window.
struct AboutPageHost {
    std::function<SystemFamily()> family;
    std::function<std::vector<Location>()> locations;
    std::function<void()> showPage; // makes the about page the current page
};

// The page "O programie" and the commands around it: the program's description and warning,
// the maker's links with their hover effects, and the companion programs and documents (virus
// scanner, update finder, help, about-the-author program, the system's Disk Cleanup).
class AboutPage : public QObject {
    Q_OBJECT
public:
    AboutPage(QWidget* page, const platform::DriveTable& drives, AboutPageHost host);

    QWidget* page() const { return page_; }

    void kilerClick();
    void ftpClick();
    void Pomoc2Click();
    void Oprogramie1Click();
    void WindowsClear1Click();
    void Label10Click();
    void Label12Click();
    void Label13Click();
    void Label14Click();

    void Label10MouseMove();
    void Label12MouseMove();
    void Label13MouseMove();
    void Label14MouseMove();
    void GroupBox1MouseMove();
    void o_programieMouseMove();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void colourLinks(QLabel* red);
    void showIfMissing(const std::optional<std::string>& message);
    void open(const std::string& address);

    QWidget* page_;
    const platform::DriveTable& drives_;
    AboutPageHost host_;
    Companions companions_;

    QLabel* Label21 = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* Label12 = nullptr;
    QLabel* Label13 = nullptr;
    QLabel* Label14 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
};

} // namespace cleaner
