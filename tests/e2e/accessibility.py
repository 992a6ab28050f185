"""What a screen reader gets of the program on Linux: the accessible tree over AT-SPI, read
as Orca reads it, from a private Xvfb and the session bus that dbus-run-session gives this
test (the accessibility bus and its registry start on it when first asked for). Keys are
held as a hand holds them: xdotool's press and release through the X server, which repeats
the key meanwhile, with a key listener registered as a screen reader registers it.

    dbus-run-session -- python3 accessibility.py PROGRAM
"""
import os
import re
import subprocess
import sys
import time
import unittest

import pyatspi
from gi.repository import GLib

PROGRAM = sys.argv.pop(1) if len(sys.argv) > 1 else None
CAPTION = 'Равномерное движение с разной скоростью'
QUESTION = 'Что общего в этих движениях и в чем отличие?'
SCENE = re.compile(r'^Бегун прошёл (\d+) делени[еяй], птица — (\d+)\. Секундомеры: (\d) с\.$')
TEXT_ROLES = (pyatspi.ROLE_LABEL, pyatspi.ROLE_STATIC)


def start_xvfb():
    """A private X server on a display it picks itself."""
    read, write = os.pipe()
    server = subprocess.Popen(['Xvfb', '-displayfd', str(write), '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'],
                              pass_fds=[write], stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as pipe:
        display = pipe.readline().strip()
    if not display:
        raise RuntimeError('Xvfb did not start')
    return server, ':' + display


def wait_for(what, timeout=20.0):
    """Polls `what` until it gives something, letting the bus's events in meanwhile."""
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        while GLib.MainContext.default().iteration(False):
            pass
        found = what()
        if found:
            return found
        time.sleep(0.05)
    raise AssertionError(f'timed out waiting for {what.__doc__ or what}')


def children(node):
    return [node.getChildAtIndex(i) for i in range(node.childCount)]


class AccessibleTree(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.xvfb, display = start_xvfb()
        cls.display = display
        env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM='xcb',
                   # Qt's bridge starts by itself only when the desktop says a screen reader runs.
                   QT_LINUX_ACCESSIBILITY_ALWAYS_ON='1')
        env.pop('WAYLAND_DISPLAY', None)
        cls.program = subprocess.Popen([PROGRAM], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        cls.names = []
        cls.listener = lambda event: cls.names.append(event.source.name)
        pyatspi.Registry.registerEventListener(cls.listener, 'object:property-change:accessible-name')

        def frame():
            """the program's frame"""
            for app in pyatspi.Registry.getDesktop(0):
                if app is not None and app.name == 'uniform-motion':
                    return next(iter(children(app)), None)
            return None
        cls.frame = wait_for(frame)

    @classmethod
    def tearDownClass(cls):
        pyatspi.Registry.deregisterEventListener(cls.listener, 'object:property-change:accessible-name')
        cls.xvfb.terminate()
        cls.xvfb.wait(10)

    def test_z_exit_through_the_tree_ends_the_program_with_code_0(self):
        """Last: the window goes with its accessible texts while the bridge still asks about them."""
        self.press('Выход')
        self.assertEqual(self.program.wait(10), 0, self.program.stderr.read().decode())

    def node(self, role, name=None):
        for child in children(self.frame):
            if child.getRole() == role and (name is None or child.name == name):
                return child
        return None

    def texts(self):
        return [c.name for c in children(self.frame) if c.getRole() in TEXT_ROLES]

    def press(self, button):
        actions = self.node(pyatspi.ROLE_PUSH_BUTTON, button).queryAction()
        actions.doAction(0)

    def test_a_frame_with_the_caption_its_buttons_and_the_shown_text(self):
        self.assertEqual(self.frame.getRole(), pyatspi.ROLE_FRAME)
        self.assertEqual(self.frame.name, CAPTION)
        buttons = [c.name for c in children(self.frame) if c.getRole() == pyatspi.ROLE_PUSH_BUTTON]
        self.assertEqual(sorted(buttons), sorted(['Стоп', 'Выход', 'Выводы']))
        texts = self.texts()
        self.assertEqual(len(texts), 2, texts)
        self.assertEqual(texts[0], QUESTION)
        self.assertRegex(texts[1], SCENE)
        # Every child knows its place among its parent's.
        for i, child in enumerate(children(self.frame)):
            self.assertEqual(child.getIndexInParent(), i)
            self.assertEqual(child.parent.name, CAPTION)

    def test_after_conclusions_the_text_and_the_button_say_so_with_a_name_change(self):
        self.press('Стоп')
        wait_for(lambda: self.node(pyatspi.ROLE_PUSH_BUTTON, 'Пуск'))
        # The stopped scene in words: 4 and 6 pixels a tick, 20 pixels a division.
        scene = self.texts()[-1]
        runner, bird, seconds = (int(n) for n in SCENE.match(scene).groups())
        self.assertLessEqual(abs(bird - runner * 1.5), 1.5, scene)
        self.assertLessEqual(seconds, 4)
        time.sleep(0.3)
        self.assertEqual(self.texts()[-1], scene, 'the scene moved on after a stop')
        self.names.clear()
        self.press('Выводы')
        text = wait_for(lambda: next((c for c in children(self.frame) if c.getRole() in TEXT_ROLES and
                                      'прямолинейное' in c.name), None))
        self.assertIn('Движение в обоих случаях прямолинейное', text.name)
        self.assertIn('тела проходят разные  отрезки пути.', text.name)
        self.assertIsNotNone(self.node(pyatspi.ROLE_PUSH_BUTTON, 'Вопрос'))
        wait_for(lambda: text.name in self.names and 'Вопрос' in self.names)
        self.press('Вопрос')
        wait_for(lambda: self.texts()[0] == QUESTION)

    def xdotool(self, *args):
        subprocess.run(['xdotool', *args], env=dict(os.environ, DISPLAY=self.display), check=True,
                       stdout=subprocess.DEVNULL)

    def let_events_in(self, seconds):
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            while GLib.MainContext.default().iteration(False):
                pass
            time.sleep(0.01)

    def hold(self, key, unmarked):
        """Holds `key` down on the program's window for 1.5 s, the bus's events let in meanwhile:
        repeated by the X server, or, `unmarked`, by release and press pairs a few milliseconds
        apart, as a repeat comes when the toolkit did not see its release and press together."""
        xset = ['xset', 'r', 'off'] if unmarked else ['xset', 'r', 'rate', '250', '30']
        subprocess.run(xset, env=dict(os.environ, DISPLAY=self.display), check=True)
        self.xdotool('keydown', key)
        if unmarked:
            for _ in range(6):
                self.let_events_in(0.2)
                self.xdotool('keyup', key, 'sleep', '0.005', 'keydown', key)
            self.let_events_in(0.3)
        else:
            self.let_events_in(1.5)
        self.xdotool('keyup', key)

    def test_held_keys_click_once_with_a_key_listener_as_a_screen_reader_has(self):
        """A screen reader that listens to the keys (Orca) has Qt's bridge hand every key event
        on to the registry and back, without the desktop's time; one hold is one click, Стоп to
        Пуск or back, told once by a name change."""
        toggle = wait_for(lambda: self.node(pyatspi.ROLE_PUSH_BUTTON, 'Стоп') or
                          self.node(pyatspi.ROLE_PUSH_BUTTON, 'Пуск'))
        wait_for(lambda: toggle.getState().contains(pyatspi.STATE_FOCUSED))
        subprocess.run(['xset', 'r', 'on'], env=dict(os.environ, DISPLAY=self.display), check=True)
        self.xdotool('search', '--sync', '--onlyvisible', '--pid', str(self.program.pid), '--name', CAPTION,
                     'windowfocus', '--sync')
        heard = []

        def listener(event):
            heard.append((event.type, event.event_string))
            return False
        pyatspi.Registry.registerKeystrokeListener(
            listener, mask=0, kind=(pyatspi.KEY_PRESSED_EVENT, pyatspi.KEY_RELEASED_EVENT))
        try:
            for key, unmarked in (('Return', False), ('space', False), ('Return', True), ('space', True)):
                with self.subTest(key=key, unmarked=unmarked):
                    before = toggle.name
                    after = {'Стоп': 'Пуск', 'Пуск': 'Стоп'}[before]
                    heard.clear()
                    self.names.clear()
                    self.hold(key, unmarked)
                    wait_for(lambda: toggle.name == after)
                    self.let_events_in(0.5)
                    presses = [e for e in heard if e == (pyatspi.KEY_PRESSED_EVENT, key)]
                    # The registry heard the hold, repeats and all: the keys went through the bridge.
                    self.assertGreater(len(presses), 3, heard)
                    clicks = [n for n in self.names if n in ('Стоп', 'Пуск')]
                    self.assertEqual(toggle.name, after)
                    self.assertEqual(clicks, [after], f'{len(presses)} presses heard')
        finally:
            pyatspi.Registry.deregisterKeystrokeListener(
                listener, mask=0, kind=(pyatspi.KEY_PRESSED_EVENT, pyatspi.KEY_RELEASED_EVENT))


if __name__ == '__main__':
    if not PROGRAM:
        sys.exit('usage: accessibility.py PROGRAM')
    unittest.main(verbosity=2)
