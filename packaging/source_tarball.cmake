# SPDX-FileCopyrightText: 2026 The Vialdex Authors
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Run by cpack once it has made the packages (CPACK_POST_BUILD_SCRIPTS): the
# source they were built from, vialdex-<version>.tar.gz, beside them.
execute_process(COMMAND bash ${CPACK_VIALDEX_SOURCE_DIR}/packaging/source_tarball.sh
                        ${CPACK_VIALDEX_SOURCE_DIR} ${CPACK_PACKAGE_DIRECTORY}
                COMMAND_ERROR_IS_FATAL ANY)
