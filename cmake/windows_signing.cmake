# SPDX-License-Identifier: GPL-3.0-or-later
# Authenticode signatures of the Windows files: the program, the installer, its uninstaller and
# the MSI, each signed as it is made (packaging/windows/sign.sh) with the PKCS#12 certificate that
# DELIMCHIK_SIGN_PKCS12 names when the build is configured, whose password the build takes from
# DELIMCHIK_SIGN_PASSWORD in its own environment, so that it is written nowhere. The certificate's
# path is on every signing command line: naming another one signs everything again.
set(DELIMCHIK_SIGN_PKCS12 "$ENV{DELIMCHIK_SIGN_PKCS12}")
set(DELIMCHIK_SIGN_SCRIPT ${PROJECT_SOURCE_DIR}/packaging/windows/sign.sh)
# A command run in the signing environment; and the signing command, FILE to follow.
set(DELIMCHIK_SIGNING_ENVIRONMENT env DELIMCHIK_SIGN_PKCS12=${DELIMCHIK_SIGN_PKCS12})
set(DELIMCHIK_SIGN ${DELIMCHIK_SIGNING_ENVIRONMENT} ${DELIMCHIK_SIGN_SCRIPT})

# delimchik_sign(TARGET): TARGET's file is signed once it is linked.
function(delimchik_sign target)
    add_custom_command(TARGET ${target} POST_BUILD
                       COMMAND ${DELIMCHIK_SIGN} $<TARGET_FILE:${target}> VERBATIM)
endfunction()
