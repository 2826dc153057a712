#pragma once

#include <string>
#include <string_view>

// The maker's names and contact data shown on the about page. Deliverable data: whoever ships
// the program puts the real ones here, and only here. The values below are placeholders on the
// reserved example domain with plainly fictitious numbers.
namespace cleaner {

struct MakerContact {
    std::string_view authorLine;   // author line, clickable: the about-the-author program
    std::string_view rightsLine;   // rights line under it
    std::string_view companyEmail; // "Kontakt z firmą"
    std::string_view authorEmail;  // "Kontakt z autorem"
    std::string_view webServer;    // host of the page "about.php"
    std::string_view phone;        // the two lines of "Telefony"
    std::string_view mobile;
};

inline constexpr MakerContact kMaker{
    "Autor: Jan Przykładowy", "Copyright © Przykładowa Firma. Wszelkie prawa zastrzeżone.",
    "firma@example.com",      "autor@example.com",
    "www.example.com",        "Tel.: (00) 000-00-00",
    "Tel. kom.: 000-000-000",
};

inline std::string mailtoAddress(std::string_view email) {
    return "mailto:" + std::string(email);
}

inline std::string aboutPageAddress(const MakerContact& maker) {
    return "http://" + std::string(maker.webServer) + "/about.php";
}

} // namespace cleaner
