// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <QUrl>

// Opens the address of a web-address button in the user's browser.
class UrlLauncher
{
public:
    // Puts "http://" in front of anything that does not start with "http" (other
    // schemes included) and passes "about:blank" unchanged; returns the host's answer.
    bool launchUrl(const QUrl& url);
};
