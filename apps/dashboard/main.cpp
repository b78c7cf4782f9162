// SPDX-License-Identifier: BSD-3-Clause
// maintoolbar-dashboard: the host application of the main-toolbar plug-in.
#include "DashboardRun.h"

int main(int argc, char** argv)
{
    return dashboard::run(argc, argv);
}
