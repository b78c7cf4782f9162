// SPDX-License-Identifier: BSD-3-Clause
// Which sanitizer a test binary was built with, for the cases one of them cannot run.
#pragma once

namespace testsupport {

// QProcess forks in a threaded process, which ThreadSanitizer cannot follow (it fails its
// own check in the child): the cases that start a program run in the other builds.
#if defined(__SANITIZE_THREAD__)
constexpr bool kThreadSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
constexpr bool kThreadSanitizer = true;
#else
constexpr bool kThreadSanitizer = false;
#endif
#else
constexpr bool kThreadSanitizer = false;
#endif

} // namespace testsupport
