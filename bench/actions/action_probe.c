/* Times what one key does to the screen, to a tenth of a millisecond: it gives the
 * keyboard to the window with the given title, then presses the keys of each step
 * in turn with XTest, and after each step waits until the screen has been still for
 * a while. For the steps marked as measured it prints one line,
 * "FIRST_MS LAST_MS", the time from the key press to the first and to the last
 * change on screen: any drawing the Damage extension reports, and a top-level
 * window mapped or unmapped (a menu closing, a dialog opening or closing). With -p,
 * a third figure: the processor time the given processes (all their threads) took
 * meanwhile, which a busy machine does not inflate as it does the times on the clock.
 * Usage: action_probe [-q QUIET_MS] [-p PID[,PID...]] TITLE STEP...
 * A step is a key ("Return", "alt+l", "o"); a step with a leading '=' is pressed
 * but not measured (a menu opened before its entry is picked, a dialog closed).
 * Meant for a private virtual screen, where nothing else draws. */
#define _POSIX_C_SOURCE 200809L

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/XTest.h>

#include <dirent.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/select.h>
#include <time.h>

/* Nothing drawn for this long ends a step; a change takes a few milliseconds at most
 * to follow the one before it. */
static long gQuietMs = 250;
static const long kStepTimeoutMs = 10000;

static int gDamageEvent = 0;
static const char* gPids = NULL;

/* Processor time of every thread of the processes in gPids, in milliseconds. */
static double ProcessorMs(void) {
    double total = 0;
    char pids[256];
    if (gPids == NULL || strlen(gPids) >= sizeof pids) {
        return 0;
    }
    strcpy(pids, gPids);
    for (char* pid = strtok(pids, ","); pid != NULL; pid = strtok(NULL, ",")) {
        char path[64];
        snprintf(path, sizeof path, "/proc/%s/task", pid);
        DIR* tasks = opendir(path);
        if (tasks == NULL) {
            continue;
        }
        for (struct dirent* task = readdir(tasks); task != NULL; task = readdir(tasks)) {
            if (task->d_name[0] == '.') {
                continue;
            }
            char stat[320];
            snprintf(stat, sizeof stat, "/proc/%s/task/%s/schedstat", pid, task->d_name);
            FILE* file = fopen(stat, "r");
            unsigned long long ns = 0;
            if (file != NULL) {
                if (fscanf(file, "%llu", &ns) == 1) {
                    total += (double)ns / 1e6;
                }
                fclose(file);
            }
        }
        closedir(tasks);
    }
    return total;
}

static double NowMs(void) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (double)now.tv_sec * 1000.0 + (double)now.tv_nsec / 1e6;
}

static Window FindWindow(Display* display, Window parent, const char* title) {
    Window root = 0;
    Window up = 0;
    Window* children = NULL;
    unsigned int count = 0;
    Window found = 0;
    if (!XQueryTree(display, parent, &root, &up, &children, &count)) {
        return 0;
    }
    for (unsigned int i = count; i > 0 && found == 0; --i) {
        XWindowAttributes attributes;
        char* name = NULL;
        if (!XGetWindowAttributes(display, children[i - 1], &attributes) ||
            attributes.map_state != IsViewable) {
            continue;
        }
        if (XFetchName(display, children[i - 1], &name) && name != NULL) {
            if (strcmp(name, title) == 0) {
                found = children[i - 1];
            }
            XFree(name);
        }
    }
    if (children != NULL) {
        XFree(children);
    }
    return found;
}

/* "alt+l": modifiers, then the key; each pressed in order and released in reverse. */
static int PressKeys(Display* display, const char* chord) {
    char copy[128];
    KeyCode codes[8];
    int count = 0;
    if (strlen(chord) >= sizeof copy) {
        return 0;
    }
    strcpy(copy, chord);
    for (char* part = strtok(copy, "+"); part != NULL && count < 8; part = strtok(NULL, "+")) {
        const char* name = part;
        if (strcmp(part, "alt") == 0) {
            name = "Alt_L";
        } else if (strcmp(part, "ctrl") == 0) {
            name = "Control_L";
        } else if (strcmp(part, "shift") == 0) {
            name = "Shift_L";
        }
        const KeySym symbol = XStringToKeysym(name);
        const KeyCode code = symbol == NoSymbol ? 0 : XKeysymToKeycode(display, symbol);
        if (code == 0) {
            fprintf(stderr, "unknown key %s\n", part);
            return 0;
        }
        codes[count++] = code;
    }
    for (int i = 0; i < count; ++i) {
        XTestFakeKeyEvent(display, codes[i], True, CurrentTime);
    }
    for (int i = count; i > 0; --i) {
        XTestFakeKeyEvent(display, codes[i - 1], False, CurrentTime);
    }
    XFlush(display);
    return 1;
}

/* Reads events until the screen has been still for gQuietMs. The first and last
 * change after since (-1 when there was none) go to first and last. */
static int WaitForQuiet(Display* display, double since, double* first, double* last) {
    const int fd = ConnectionNumber(display);
    double lastChange = since;
    *first = -1;
    *last = -1;
    for (;;) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            const int change = event.type == gDamageEvent + XDamageNotify ||
                               event.type == MapNotify || event.type == UnmapNotify;
            if (!change) {
                continue;
            }
            const double at = NowMs();
            if (*first < 0) {
                *first = at - since;
            }
            *last = at - since;
            lastChange = at;
        }
        const double now = NowMs();
        if (now - lastChange >= (double)gQuietMs) {
            return 1;
        }
        if (now - since > (double)kStepTimeoutMs) {
            return 0;
        }
        const long waitMs = gQuietMs - (long)(now - lastChange) + 1;
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(fd, &readable);
        struct timeval wait = {waitMs / 1000, (waitMs % 1000) * 1000};
        select(fd + 1, &readable, NULL, NULL, &wait);
    }
}

int main(int argc, char* argv[]) {
    int first = 1;
    while (argc - first > 2 && argv[first][0] == '-') {
        if (strcmp(argv[first], "-q") == 0) {
            gQuietMs = atol(argv[first + 1]);
        } else if (strcmp(argv[first], "-p") == 0) {
            gPids = argv[first + 1];
        } else {
            break;
        }
        first += 2;
    }
    if (argc - first < 2 || gQuietMs <= 0) {
        fprintf(stderr, "usage: %s [-q QUIET_MS] [-p PID[,PID...]] TITLE STEP...\n", argv[0]);
        return 2;
    }
    const char* title = argv[first];
    Display* display = XOpenDisplay(NULL);
    if (display == NULL) {
        fprintf(stderr, "cannot open the display\n");
        return 1;
    }
    int damageError = 0;
    int major = 0;
    int minor = 0;
    int eventBase = 0;
    int errorBase = 0;
    if (!XDamageQueryExtension(display, &gDamageEvent, &damageError) ||
        !XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor)) {
        fprintf(stderr, "the X server lacks the DAMAGE or XTEST extension\n");
        return 1;
    }
    const Window root = DefaultRootWindow(display);
    const Window window = FindWindow(display, root, title);
    if (window == 0) {
        fprintf(stderr, "no window titled \"%s\" on screen\n", title);
        return 1;
    }
    /* No window manager gives out the focus, and a pointer over a window would bring
     * tool tips and hover shades into the figures. */
    XTestFakeMotionEvent(display, -1, 0, 0, CurrentTime);
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    XSelectInput(display, root, SubstructureNotifyMask);
    /* Drawing into any window on the screen is drawing into the root window's area. */
    XDamageCreate(display, root, XDamageReportRawRectangles);
    XSync(display, False);

    double firstMs = 0;
    double lastMs = 0;
    if (!WaitForQuiet(display, NowMs(), &firstMs, &lastMs)) {
        fprintf(stderr, "the screen does not come to rest\n");
        return 1;
    }
    for (int i = first + 1; i < argc; ++i) {
        const int measured = argv[i][0] != '=';
        const char* keys = measured ? argv[i] : argv[i] + 1;
        /* A dialog that has closed leaves the keyboard with nobody, there being no
         * window manager to hand it back: it goes to the main window again. */
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(display, &focus, &revert);
        if (focus == None || focus == PointerRoot || focus == root) {
            XSetInputFocus(display, window, RevertToParent, CurrentTime);
            XSync(display, False);
        }
        const double processor = ProcessorMs();
        const double start = NowMs();
        if (!PressKeys(display, keys)) {
            return 2;
        }
        if (!WaitForQuiet(display, start, &firstMs, &lastMs)) {
            fprintf(stderr, "the screen does not come to rest after %s\n", keys);
            return 1;
        }
        if (measured) {
            if (firstMs < 0) {
                fprintf(stderr, "nothing changed on screen after %s\n", keys);
                return 1;
            }
            if (gPids != NULL) {
                printf("%.2f %.2f %.2f\n", firstMs, lastMs, ProcessorMs() - processor);
            } else {
                printf("%.2f %.2f\n", firstMs, lastMs);
            }
        }
    }
    XCloseDisplay(display);
    return 0;
}
