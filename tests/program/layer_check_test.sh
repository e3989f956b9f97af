#!/bin/bash
# The layer check of the build catches an include that runs up a layer and a library
# outside the windows, and passes a tree that keeps the rules.
# layer_check_test.sh CHECK_SCRIPT
set -u
check="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# tree NAME: an empty tree that keeps the rules, in $work/NAME
tree() {
    local root="$work/$1"
    mkdir -p "$root/platform" "$root/model" "$root/settings" "$root/store" "$root/cli" \
        "$root/ui/common" "$root/ui/art" "$root/ui/dialogs" "$root/ui/main" "$root/ui/app"
    printf '#include <string>\n#include <sys/stat.h>\n' > "$root/platform/Files.h"
    printf '#include "platform/Files.h"\n#include <vector>\n' > "$root/model/Game.h"
    printf '#include "model/Game.h"\n#include "platform/Files.h"\n' > "$root/settings/Layout.h"
    printf '#include "model/Game.h"\n#include <sqlite3.h>\n#include <vector>\n' > "$root/store/Lines.cpp"
    printf '#include "settings/Layout.h"\n#include "store/Lines.h"\n#include <QWidget>\n#include <wayland-client.h>\n' \
        > "$root/ui/common/Window.cpp"
    printf '#include "settings/Layout.h"\n#include "store/Lines.h"\n#include "model/Game.h"\n' > "$root/cli/Main.cpp"
    printf '#include "ui/common/Window.h"\n' > "$root/ui/art/Picture.h"
    printf '#include "ui/art/Picture.h"\n#include "ui/common/Window.h"\n' > "$root/ui/dialogs/About.h"
    printf '#include "ui/art/Picture.h"\n#include "ui/common/Window.h"\n' > "$root/ui/main/Main.h"
    printf '#include "ui/main/Main.h"\n#include "ui/dialogs/About.h"\n' > "$root/ui/app/Start.cpp"
    echo "$root"
}

# expect NAME OUTCOME (pass or fail) TREE
expect() {
    local output
    if output=$(cmake -DSOURCE_DIR="$3" -P "$check" 2>&1); then outcome=pass; else outcome=fail; fi
    if [ "$outcome" = "$2" ]; then
        echo "ok: $1"
    else
        echo "FAILED: $1: the check said $outcome"
        echo "$output"
        failures=$((failures + 1))
    fi
}

expect "a tree that keeps the rules" pass "$(tree clean)"

root=$(tree toolkit)
echo '#include <QString>' >> "$root/settings/Layout.h"
expect "a toolkit header in settings/" fail "$root"

root=$(tree wayland)
echo '#include <wayland-client-core.h>' > "$root/platform/Decorations.cpp"
expect "a desktop library in platform/" fail "$root"

root=$(tree database)
echo '#include <sqlite3.h>' >> "$root/settings/Layout.h"
expect "the database's header in settings/" fail "$root"

root=$(tree beside)
echo '#include "settings/Layout.h"' >> "$root/store/Lines.cpp"
expect "store/ including settings/, beside it" fail "$root"

root=$(tree beside2)
echo '#include "store/Lines.h"' >> "$root/settings/Layout.h"
expect "settings/ including store/, beside it" fail "$root"

root=$(tree storeup)
echo '#include "ui/common/Window.h"' >> "$root/store/Lines.cpp"
expect "store/ including ui/" fail "$root"

root=$(tree upwards)
echo '#include "settings/Layout.h"' >> "$root/model/Game.h"
expect "model/ including settings/" fail "$root"

root=$(tree terminal)
echo '#include <QCoreApplication>' >> "$root/cli/Main.cpp"
expect "a toolkit header in the terminal's folder" fail "$root"

root=$(tree windows)
echo '#include "cli/Main.h"' >> "$root/ui/common/Window.cpp"
expect "the windows including the terminal's folder" fail "$root"

root=$(tree frontends)
echo '#include "ui/common/Window.h"' >> "$root/cli/Main.cpp"
expect "the terminal's folder including ui/" fail "$root"

# The rooms of ui/: the dialogs and the main window never include each other, and the
# shared rooms neither of them; a source outside every room is refused.
while IFS='|' read -r what file include; do
    root=$(tree "room-$(echo "$what" | tr -c 'a-z' '-')")
    echo "#include \"$include\"" >> "$root/$file"
    expect "$what" fail "$root"
done <<'ROOMS'
ui/main/ including a dialog|ui/main/Main.h|ui/dialogs/About.h
ui/dialogs/ including the main window|ui/dialogs/About.h|ui/main/Main.h
ui/common/ including a dialog|ui/common/Window.cpp|ui/dialogs/About.h
ui/art/ including the main window|ui/art/Picture.h|ui/main/Main.h
ui/dialogs/ including the program's start|ui/dialogs/About.h|ui/app/Start.h
a source of ui/ outside every room|ui/Loose.cpp|ui/common/Window.h
ROOMS

[ "$failures" -eq 0 ]
