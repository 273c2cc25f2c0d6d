# The files that installing Delimchik puts under its prefix, one per line, sorted; sourced by
# the install and the package tests so that both hold the tree to the same list.
# Usage: expected_files APP_ID
expected_files() {
    local id=$1
    printf '%s\n' \
        bin/delimchik \
        "share/applications/$id.desktop" \
        share/doc/delimchik/changelog.gz \
        share/doc/delimchik/copyright \
        "share/icons/hicolor/48x48/apps/$id.png" \
        "share/icons/hicolor/96x96/apps/$id.png" \
        "share/icons/hicolor/scalable/apps/$id.svg" \
        "share/metainfo/$id.metainfo.xml" |
        LC_ALL=C sort
}
