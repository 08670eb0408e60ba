#pragma once
#include <string>

#include "core/shell/Product.h"

namespace cx {

// The maker's web site: the home page, the download page of the gateway and the version service
// all live below this address. Tests pass their own (loopback) site instead.
inline constexpr const char* Maker_Site = "http://www.norvane.example/";
// What the main window's web-address label and the About box show (short enough for both).
inline constexpr const char* Maker_Web_Address = "norvane.example";

inline constexpr const char* Home_Page_Path = "HOME/default.asp";
inline constexpr const char* Download_Page_Path = "home/download/default.asp";
inline constexpr const char* Version_Service_Path = "home/download/GetversionSW.asp";
// Fragment of the download page that leads to the gateway.
inline constexpr const char* Download_Fragment = "GX4410";

namespace detail {
inline std::string with_slash(std::string site) {
    if (site.empty() || site.back() != '/') site += '/';
    return site;
}
}  // namespace detail

// Home page, telling the site which program sent the visitor.
inline std::string home_page_link(const std::string& site = Maker_Site) {
    return detail::with_slash(site) + Home_Page_Path + "?frompg=" + Product_Code;
}

// Download page of the gateway, target of the new-version links.
inline std::string download_page_link(const std::string& site = Maker_Site) {
    return detail::with_slash(site) + Download_Page_Path + "#" + Download_Fragment;
}

// The version query: the service answers "VER. n.nnn" for the program named by nomesw.
inline std::string version_query_link(const std::string& site = Maker_Site) {
    return detail::with_slash(site) + Version_Service_Path + "?nomesw=" + Product_Code;
}

}  // namespace cx
