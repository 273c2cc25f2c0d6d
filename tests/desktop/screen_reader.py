# SPDX-License-Identifier: GPL-3.0-or-later
"""The screen reader of the Linux desktop, Orca, on the private desktop of desktop_session.py:
accessibility turned on as a desktop turns it on, Speech Dispatcher speaking to a sound device
that plays nothing, and Orca's debug log, read while Orca writes it, as the record of what Orca
says. A test waits for Orca's words instead of sleeping.

Orca keeps one instance per user and machine: at start it asks pgrep for any other process of
the user named orca, wherever it runs, and exits when it finds one; one started with --replace
kills the others. So the Orca here finds on its PATH a pgrep that answers with the processes of
this test's own session alone (the ones on its session bus), and so starts whatever other Orca
runs on the machine, a user's own among them; and it never passes --replace. It also holds a
lock for as long as it runs, which keeps Orca tests of other builds and checkouts of this
program on the machine, whose Orca may still see every Orca of the user, out of its way.
"""

import fcntl
import os
import pty
import re
import shutil
import stat
import subprocess
import tempfile
import threading
import time
import tty

import desktop_session as desktop
from desktop_session import TestFailure, check

# Orca 43 logs each utterance as «HH:MM:SS.ffffff - SPEECH OUTPUT: '<text>'<voice>», the voice
# a Python dict or a list of them; a line break in the text goes on in a line of its own,
# indented to the text of the first.
_RECORD = re.compile(r"\d\d:\d\d:\d\d\.\d+ - ")
_CONTINUATION = " " * 18
_UTTERANCE = re.compile(
    r"\d\d:\d\d:\d\d\.\d+ - SPEECH OUTPUT: '(.*?)'(?: voice=\w+)? ?(?:\{[^{}]*\}|\[[^\[\]]*\])",
    re.DOTALL,
)
_READY = "ORCA: Starting registry"
_NO_SPEECH = ("SPEECH: Not available", "Speech Dispatcher service failed to connect")

# The pgrep that Orca asks for other Orcas: the real one's answer, less the processes of other
# D-Bus sessions.
_SESSION_PGREP = """\
#!/bin/sh
for pid in $({pgrep} "$@"); do
    if tr '\\0' '\\n' <"/proc/$pid/environ" 2>/dev/null |
        grep -qxF "DBUS_SESSION_BUS_ADDRESS=$DBUS_SESSION_BUS_ADDRESS"; then
        echo "$pid"
    fi
done
"""

_SPEECHD_CONF = """\
AddModule "dummy" "sd_dummy" ""
DefaultModule dummy
AudioOutputMethod "alsa"
AudioALSADevice "null"
LogLevel 3
LogDir "{log}"
"""


def turn_on_accessibility():
    """What a desktop with a screen reader sets before anything starts: GSettings'
    toolkit-accessibility, read by the accessibility bus when it is started for the first
    client. Call it before desktop_session.start_desktop(), whose window manager is one."""
    settings = os.path.join(os.environ["XDG_CONFIG_HOME"], "glib-2.0", "settings")
    os.makedirs(settings, exist_ok=True)
    with open(os.path.join(settings, "keyfile"), "w") as keyfile:
        keyfile.write("[org/gnome/desktop/interface]\ntoolkit-accessibility=true\n")
    os.environ["GSETTINGS_BACKEND"] = "keyfile"
    # The bus launcher is started by the session bus, with the session bus's environment.
    desktop.run("dbus-update-activation-environment", "GSETTINGS_BACKEND=keyfile")


class Orca:
    """Orca running on the private desktop, with what it has said so far."""

    def __init__(self):
        self._utterances = []  # (seconds since start, text)
        self._log = []  # every line of the debug log
        self._lock = threading.Lock()
        self._started = time.monotonic()
        self._start_speech_dispatcher()
        self._hold_orca_lock()
        self._start_orca()

    # ---- Starting ----------------------------------------------------------------------------

    def _start_speech_dispatcher(self):
        home = os.environ["HOME"]
        config = tempfile.mkdtemp(prefix="speechd-", dir=home)
        with open(os.path.join(config, "speechd.conf"), "w") as conf:
            conf.write(_SPEECHD_CONF.format(log=config))
        # In the foreground (-s) and never timing out (-t 0): it ends with the test.
        desktop.start_process(["speech-dispatcher", "-s", "-t", "0", "-C", config],
                              stderr=subprocess.DEVNULL)
        socket = os.path.join(os.environ["XDG_RUNTIME_DIR"], "speech-dispatcher", "speechd.sock")
        desktop.wait_for("Speech Dispatcher's socket", lambda: os.path.exists(socket))
        # Orca's client then connects there, and never starts a server of its own.
        os.environ["SPEECHD_ADDRESS"] = f"unix_socket:{socket}"

    def _hold_orca_lock(self):
        path = os.path.join(tempfile.gettempdir(), f"delimchik-orca-{os.getuid()}.lock")
        self._lock_file = open(path, "a")
        deadline = time.monotonic() + 60
        while True:
            try:
                fcntl.flock(self._lock_file, fcntl.LOCK_EX | fcntl.LOCK_NB)
                return
            except BlockingIOError:
                if time.monotonic() > deadline:
                    raise TestFailure("another Orca test held the Orca lock for 60 s")
                time.sleep(0.5)

    @staticmethod
    def _session_pgrep_folder():
        """A folder that holds the pgrep of this session alone."""
        pgrep = shutil.which("pgrep")
        check(pgrep is not None, "there is no pgrep, which Orca needs (procps)")
        folder = tempfile.mkdtemp(prefix="session-pgrep-", dir=os.environ["HOME"])
        path = os.path.join(folder, "pgrep")
        with open(path, "w") as script:
            script.write(_SESSION_PGREP.format(pgrep=pgrep))
        os.chmod(path, stat.S_IRWXU)
        return folder

    def _start_orca(self):
        # Orca's debug file is an ordinary Python file: written to a pseudo-terminal it is
        # line-buffered, so each line arrives as it is written.
        reader, writer = pty.openpty()
        tty.setraw(writer)
        self._output = tempfile.TemporaryFile(dir=os.environ["HOME"])
        # Orca's own words (roles, states) in Russian, as a pupil here hears them.
        environment = dict(os.environ, LANGUAGE="ru",
                           PATH=self._session_pgrep_folder() + os.pathsep + os.environ["PATH"])
        self.process = desktop.start_process(
            ["orca", "--debug", "--debug-file", os.ttyname(writer)],
            env=environment, stdout=self._output, stderr=subprocess.STDOUT)
        self._writer = writer
        threading.Thread(target=self._read_log, args=(reader,), daemon=True).start()

        def ready():
            if self.process.poll() is not None:
                self._output.seek(0)
                said = self._output.read().decode(errors="replace").strip()
                raise TestFailure(f"Orca ended at start with exit code {self.process.poll()}: "
                                  f"{said or 'nothing on its output'}")
            return any(line.endswith(_READY) for line in self.log())

        desktop.wait_for("Orca to start", ready, timeout=30)
        broken = [line for line in self.log() if line.endswith(_NO_SPEECH)]
        check(not broken, f"Orca has no speech: {broken}")

    def _read_log(self, reader):
        pending = b""
        record = None
        while True:
            try:
                chunk = os.read(reader, 65536)
            except OSError:
                break
            if not chunk:
                break
            pending += chunk
            *lines, pending = pending.split(b"\n")
            for raw in lines:
                line = raw.decode("utf-8", errors="replace").rstrip("\r")
                with self._lock:
                    self._log.append(line)
                if record is not None and line.startswith(_CONTINUATION):
                    record += "\n" + line[len(_CONTINUATION):]
                else:
                    self._take(record)
                    record = line if _RECORD.match(line) else None
                # An utterance is complete once its voice closes it; the next record may be
                # long in coming.
                if record is not None and _UTTERANCE.fullmatch(record):
                    self._take(record)
                    record = None
        self._take(record)

    def _take(self, record):
        found = _UTTERANCE.fullmatch(record) if record else None
        if found:
            with self._lock:
                self._utterances.append((time.monotonic() - self._started, found.group(1)))

    # ---- What Orca said ----------------------------------------------------------------------

    def log(self):
        with self._lock:
            return list(self._log)

    def utterances(self, since=0):
        """What Orca said, in order, from the utterance numbered `since` on."""
        with self._lock:
            return [text for _, text in self._utterances[since:]]

    def mark(self):
        """The number of the next utterance: what is said after this call starts there."""
        with self._lock:
            return len(self._utterances)

    def wait_for(self, pattern, since, what, timeout=15):
        """Waits until Orca, from utterance `since` on, has said something that the regular
        expression matches, the utterances joined by line breaks; returns the match."""
        expression = re.compile(pattern)

        def heard():
            return expression.search("\n".join(self.utterances(since)))

        return desktop.wait_for(
            lambda: f"Orca to say {what} (it said {self.utterances(since)})", heard, timeout)

    def transcript(self):
        with self._lock:
            return "\n".join(f"{at:7.2f} s  {text}" for at, text in self._utterances)
