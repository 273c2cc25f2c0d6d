# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the scripts that build from Debian's own source packages (script/windows,
# script/portable): the machine's Debian archive as its apt sources name it, and source packages
# fetched through apt with a sources list of the scripts' own (deb-src lines made from the
# machine's Debian entries, in CACHE/apt/), so that the machine's apt setup is never changed.
# The caller sets `cache` and `logs` and defines `fail WHAT` and `run WHAT LOG COMMAND...`.

apt_dir=$cache/apt
apt_options=(-o "Dir::Etc::sourcelist=$apt_dir/sources.list" -o Dir::Etc::sourceparts=-
             -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
             -o "APT::Sandbox::User=$(id -un)")

# The machine's entries for its Debian release (its suite and the suites named after it, such as
# -updates and -security), as deb-src lines with the same archive, components and key.
debian_source_lines() {
    local codename
    codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
    [ -n "$codename" ] || return 1
    {
        [ -f /etc/apt/sources.list ] && cat /etc/apt/sources.list
        for list in /etc/apt/sources.list.d/*.list; do [ -f "$list" ] && cat "$list"; done
    } | awk -v codename="$codename" '
        $1 == "deb" {
            options = ""
            field = 2
            if ($2 ~ /^\[/) {
                while ($field !~ /\]$/) options = options " " $(field++)
                options = options " " $(field++)
            }
            if ($(field + 1) == codename || index($(field + 1), codename "-") == 1) {
                line = "deb-src" options
                for (i = field; i <= NF && $i !~ /^#/; i++) line = line " " $i
                print line
            }
        }'
    # deb822 files: one stanza per paragraph.
    for sources in /etc/apt/sources.list.d/*.sources; do
        [ -f "$sources" ] || continue
        awk -v codename="$codename" '
            function flush(   n, suite, s) {
                if (types ~ /(^| )deb( |$)/ && enabled != "no" && uris != "") {
                    n = split(suites, suite, " ")
                    for (s = 1; s <= n; s++)
                        if (suite[s] == codename || index(suite[s], codename "-") == 1)
                            print "deb-src" (key == "" ? "" : " [signed-by=" key "]") " " \
                                uris " " suite[s] " " components
                }
                types = uris = suites = components = key = enabled = ""
            }
            /^[ \t]*#/ { next }
            /^[ \t]*$/ { flush(); next }
            {
                name = tolower($1); sub(/:$/, "", name)
                value = $0; sub(/^[^:]*:[ \t]*/, "", value)
                if (name == "types") types = value
                else if (name == "uris") uris = value
                else if (name == "suites") suites = value
                else if (name == "components") components = value
                else if (name == "signed-by") key = value
                else if (name == "enabled") enabled = tolower(value)
            }
            END { flush() }' "$sources"
    done
}

# The address of the Debian archive that the machine installs its release from (the entry for
# the release's own suite, not -updates or -security), from which older suites come too.
debian_archive() {
    local codename
    codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
    debian_source_lines | awk -v codename="$codename" '
        {
            field = 2
            if ($2 ~ /^\[/) while ($(field++) !~ /\]$/) {}
            if ($(field + 1) == codename) { print $field; exit }
        }'
}

# fetch_sources DIR PACKAGE=VERSION...: Debian's source packages, downloaded into DIR. One run
# at a time reads the lists and downloads, whichever of the scripts it is: they share CACHE/apt/.
fetch_sources() {
    local into=$1 apt_lock
    shift
    mkdir -p "$apt_dir"
    exec {apt_lock}>"$apt_dir/.lock"
    flock "$apt_lock"
    if [ ! -s "$apt_dir/sources.list" ]; then
        mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
        debian_source_lines >"$apt_dir/sources.list.part" ||
            fail "no Debian release named in /etc/os-release"
        [ -s "$apt_dir/sources.list.part" ] ||
            fail "no Debian archive in the machine's apt sources to take the source packages from"
        mv "$apt_dir/sources.list.part" "$apt_dir/sources.list"
    fi
    run "reading the source package lists (apt-get update with $apt_dir/sources.list)" \
        "$logs/apt-update.log" apt-get "${apt_options[@]}" update
    mkdir -p "$into"
    (cd "$into" && apt-get "${apt_options[@]}" source --download-only "$@") \
        >"$logs/apt-source.log" 2>&1 ||
        fail "downloading the source packages $* failed (its output: $logs/apt-source.log)"
    exec {apt_lock}>&-
}
