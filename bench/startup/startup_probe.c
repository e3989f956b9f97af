/* Starts a program and reports when its windows reach the screen, to the
 * millisecond: the time from just before the process starts to the X server's
 * MapNotify of the first top-level window and, if a title is given, of the window
 * with that title. Prints "PID FIRST_MS [TITLED_MS]" and leaves the program running.
 * Usage: startup_probe [-t TITLE] PROGRAM [ARGS...]
 * Meant for a private virtual screen, where nothing else maps windows. */
#define _POSIX_C_SOURCE 200809L

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/select.h>
#include <time.h>
#include <unistd.h>

static const long kTimeoutMs = 30000;

static long long NowMs(void) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (long long)now.tv_sec * 1000 + now.tv_nsec / 1000000;
}

/* The splash carries the program's name too; it is told apart by its window type. */
static int IsSplash(Display* display, Window window) {
    const Atom type = XInternAtom(display, "_NET_WM_WINDOW_TYPE", False);
    const Atom splash = XInternAtom(display, "_NET_WM_WINDOW_TYPE_SPLASH", False);
    Atom actual = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = NULL;
    int found = 0;
    if (XGetWindowProperty(display, window, type, 0, 32, False, XA_ATOM, &actual, &format, &count,
                           &after, &data) == Success &&
        data != NULL) {
        for (unsigned long i = 0; format == 32 && i < count; ++i) {
            found |= ((Atom*)data)[i] == splash;
        }
        XFree(data);
    }
    return found;
}

static int HasTitle(Display* display, Window window, const char* title) {
    if (IsSplash(display, window)) {
        return 0;
    }
    char* name = NULL;
    int same = 0;
    if (XFetchName(display, window, &name) && name != NULL) {
        same = strcmp(name, title) == 0;
        XFree(name);
    }
    return same;
}

int main(int argc, char* argv[]) {
    const char* title = NULL;
    int first = 1;
    if (argc > 2 && strcmp(argv[1], "-t") == 0) {
        title = argv[2];
        first = 3;
    }
    if (first >= argc) {
        fprintf(stderr, "usage: %s [-t TITLE] PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    /* A server that is still busy accepting other clients may refuse one for a moment. */
    Display* display = NULL;
    for (int attempt = 0; attempt < 20 && display == NULL; ++attempt) {
        display = XOpenDisplay(NULL);
        if (display == NULL) {
            const struct timespec pause = {0, 100 * 1000 * 1000};
            nanosleep(&pause, NULL);
        }
    }
    if (display == NULL) {
        const char* name = getenv("DISPLAY");
        fprintf(stderr, "cannot open the display %s\n", name ? name : "(none)");
        return 1;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const long long start = NowMs();
    const pid_t pid = fork();
    if (pid < 0) {
        perror("fork");
        return 1;
    }
    if (pid == 0) {
        /* Our output is the report alone; the program's goes nowhere, and it must not
         * hold the reader's pipe open after we are gone. */
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, STDOUT_FILENO);
            close(null);
        }
        execv(argv[first], &argv[first]);
        perror("execv");
        _exit(127);
    }

    long long firstMs = -1;
    long long titledMs = -1;
    const int fd = ConnectionNumber(display);
    while (firstMs < 0 || (title != NULL && titledMs < 0)) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != MapNotify) {
                continue;
            }
            const long long at = NowMs() - start;
            if (firstMs < 0) {
                firstMs = at;
            }
            if (title != NULL && titledMs < 0 && HasTitle(display, event.xmap.window, title)) {
                titledMs = at;
            }
        }
        if (firstMs >= 0 && (title == NULL || titledMs >= 0)) {
            break;
        }
        const long long left = kTimeoutMs - (NowMs() - start);
        if (left <= 0) {
            fprintf(stderr, "no window in time\n");
            printf("%d -1 -1\n", (int)pid);
            return 1;
        }
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(fd, &readable);
        struct timeval wait = {left / 1000, (left % 1000) * 1000};
        select(fd + 1, &readable, NULL, NULL, &wait);
    }
    if (title != NULL) {
        printf("%d %lld %lld\n", (int)pid, firstMs, titledMs);
    } else {
        printf("%d %lld\n", (int)pid, firstMs);
    }
    XCloseDisplay(display);
    return 0;
}
