// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "startup.h"

int main(int argc, char** argv) {
    return vialdex::runVialdex(argc, argv);
}
