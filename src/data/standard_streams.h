// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Standard input, output and error that are always open.
#pragma once

namespace vialdex {

// Opens each of the descriptors 0, 1 and 2 that is closed on /dev/null, as a
// program started by a launcher or daemon may find them. Otherwise the next
// file or connection opened would take the descriptor, and whatever is
// written to standard output or error would go into it (an X connection
// takes it and hangs). Called first in main. False if /dev/null could not be
// opened. On Windows, where a window program has no standard streams and
// writes to them fail, it does nothing.
bool openClosedStandardStreams();

}  // namespace vialdex
