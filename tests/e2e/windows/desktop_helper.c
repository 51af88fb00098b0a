/* A stand-in for the desktop under Wine: on commands read from standard
   input it sends the game's window the system commands a taskbar sends,
   and shows a small window of its own that takes the game's place in
   front while the game is iconified. Wine keeps a lone window in front and
   never deactivates it, so the game would not learn that it is iconified
   without a second window to take its place. Its window is hidden until
   then: the full-screen game counts as iconified as soon as it is
   deactivated (SDL's rule on Windows), so a window of the helper's in front
   would iconify it on its own.

   It says "ready" once it runs. Commands, one a line: "minimize" (its
   window shows, then the game's window is sent SC_MINIMIZE) and "restore"
   (SC_RESTORE, then its window hides), each answered with one line on
   standard output ("ok", or "error: " and what failed), and "quit". The
   game's window is found by its caption, the first argument.

   With "--captions CAPTION" it shows no window and instead prints every
   caption of a top-level window as it changes, "HANDLE TEXT" a line, until
   a window has CAPTION: Wine passes a caption on to the X server only when
   the program next talks to it, so one shown while the program loads may
   never reach X. It says "watching" once it has looked at every window. */
#include <stdio.h>
#include <string.h>
#include <windows.h>

#define COMMAND_MESSAGE (WM_APP + 1)

enum { MINIMIZE = 1, RESTORE, QUIT };

static DWORD mainThread;

#define MAX_WINDOWS 256

/* The captions seen so far, by window. */
static HWND knownWindows[MAX_WINDOWS];
static char knownCaptions[MAX_WINDOWS][128];
static int knownCount;
static const char* finalCaption;
static int finalSeen;

static BOOL CALLBACK noteCaption(HWND window, LPARAM unused)
{
    char caption[128];
    int i = 0;
    (void)unused;
    GetWindowTextA(window, caption, sizeof caption);
    while (i < knownCount && knownWindows[i] != window)
        ++i;
    if (i == knownCount) {
        if (knownCount == MAX_WINDOWS || caption[0] == '\0')
            return TRUE;
        knownWindows[knownCount++] = window;
        knownCaptions[i][0] = '\0';
    }
    if (strcmp(knownCaptions[i], caption) != 0) {
        strcpy(knownCaptions[i], caption);
        printf("%p %s\n", (void*)window, caption);
        fflush(stdout);
    }
    if (strcmp(caption, finalCaption) == 0)
        finalSeen = 1;
    return TRUE;
}

/* Looks at every top-level window's caption each millisecond. */
static int watchCaptions(const char* caption)
{
    finalCaption = caption;
    EnumWindows(noteCaption, 0);
    printf("watching\n");
    fflush(stdout);
    while (!finalSeen) {
        Sleep(1);
        EnumWindows(noteCaption, 0);
    }
    return 0;
}

static LRESULT CALLBACK helperProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

/* Reads the commands on a thread of its own, so that the main thread keeps
   serving its window's messages meanwhile. */
static DWORD WINAPI readCommands(LPVOID unused)
{
    char line[64];
    (void)unused;
    while (fgets(line, sizeof line, stdin)) {
        line[strcspn(line, "\r\n")] = '\0';
        int command = strcmp(line, "minimize") == 0 ? MINIMIZE
                    : strcmp(line, "restore") == 0 ? RESTORE
                    : strcmp(line, "quit") == 0 ? QUIT : 0;
        if (command == 0) {
            printf("error: unknown command \"%s\"\n", line);
            fflush(stdout);
            continue;
        }
        PostThreadMessageA(mainThread, COMMAND_MESSAGE, (WPARAM)command, 0);
        if (command == QUIT)
            return 0;
    }
    PostThreadMessageA(mainThread, COMMAND_MESSAGE, QUIT, 0);
    return 0;
}

/* Sends the game's window one system command, as a taskbar button does. */
static void sendSystemCommand(const char* caption, WPARAM command, HWND own)
{
    HWND game = FindWindowA(NULL, caption);
    DWORD_PTR result;
    if (!game) {
        printf("error: no window \"%s\"\n", caption);
    } else {
        if (command == SC_MINIMIZE) {
            ShowWindow(own, SW_SHOW);
            UpdateWindow(own);
            SetForegroundWindow(own);
        }
        BOOL taken = SendMessageTimeoutA(game, WM_SYSCOMMAND, command, 0, SMTO_ABORTIFHUNG, 5000, &result) != 0;
        DWORD failure = GetLastError();
        if (command == SC_RESTORE)
            ShowWindow(own, SW_HIDE);
        if (taken)
            printf("ok\n");
        else
            printf("error: the window did not take the command (%lu)\n", failure);
    }
    fflush(stdout);
}

int main(int argc, char** argv)
{
    WNDCLASSA windowClass;
    HWND own;
    MSG message;
    if (argc == 3 && strcmp(argv[1], "--captions") == 0)
        return watchCaptions(argv[2]);
    if (argc != 2) {
        fprintf(stderr, "usage: desktop_helper CAPTION | --captions CAPTION\n");
        return 2;
    }
    mainThread = GetCurrentThreadId();
    /* Makes the thread's message queue before the reader may post to it. */
    PeekMessageA(&message, NULL, WM_USER, WM_USER, PM_NOREMOVE);

    memset(&windowClass, 0, sizeof windowClass);
    windowClass.lpfnWndProc = helperProc;
    windowClass.hInstance = GetModuleHandleA(NULL);
    windowClass.hbrBackground = (HBRUSH)GetStockObject(GRAY_BRUSH);
    windowClass.lpszClassName = "QuelvoraDesktopHelper";
    RegisterClassA(&windowClass);
    /* Small and in the bottom right corner, away from what the tests look at. */
    own = CreateWindowExA(0, windowClass.lpszClassName, "desktop helper", WS_POPUP,
                          760, 560, 40, 40, NULL, NULL, windowClass.hInstance, NULL);
    if (!own) {
        printf("error: no window of its own (%lu)\n", GetLastError());
        return 1;
    }
    if (!CreateThread(NULL, 0, readCommands, NULL, 0, NULL)) {
        printf("error: no reader thread (%lu)\n", GetLastError());
        return 1;
    }
    printf("ready\n");
    fflush(stdout);

    while (GetMessageA(&message, NULL, 0, 0) > 0) {
        if (message.hwnd == NULL && message.message == COMMAND_MESSAGE) {
            if (message.wParam == MINIMIZE) {
                sendSystemCommand(argv[1], SC_MINIMIZE, own);
            } else if (message.wParam == RESTORE) {
                sendSystemCommand(argv[1], SC_RESTORE, own);
            } else {
                DestroyWindow(own);
            }
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return 0;
}
