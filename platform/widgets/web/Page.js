// The page's side of the browser backend: the DOM work for the window, its buttons, the timer
// and the error box (declared in Page.h), and the events they report back into the core
// (Reports.cpp). Every object is named by the address of the C++ object that stands for it.
var umPage = {
  $UM: {
    windows: {},
    buttons: {},
    fontFamily: 'uniform-motion sans',
    // The keys the core gives a meaning to, as the core numbers them (um_page_define_key); all
    // others are not sent.
    keys: {},
    // The lesson's keys by their place on the keyboard (KeyboardEvent.code), whatever the
    // layout types there, and also with Ctrl (um_page_define_code).
    codes: {},
    // The first window made is the program's main window.
    main: null,
    report: function(name, args) { Module['_um_report_' + name].apply(null, args); },
    // Reports the key; 'own' when the browser must not act on it too (Tab, the lesson's keys),
    // 'shared' when it may, false when it is not one of the core's.
    reportKey: function(name, handle, event) {
      var key = UM.keys[event.key];
      var own = event.key === 'Tab';
      if (key !== undefined && event.ctrlKey) key = undefined;
      if (key === undefined) {
        key = UM.codes[event.code];
        own = true;
      }
      if (key === undefined || event.altKey || event.metaKey) return false;
      // The event's time in whole milliseconds of the page's clock, never 0 (which means none).
      UM.report(name, [handle, key, event.type === 'keydown' ? 1 : 0,
                       (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0),
                       event.repeat ? 1 : 0, Math.max(1, Math.round(event.timeStamp))]);
      return own ? 'own' : 'shared';
    },
    text: function(utf8, size) { return UTF8ToString(utf8, size); },
    // A modal box captioned with the title, the message, one OK button; the page goes on.
    // While one is open, a further one goes to the console instead of opening box after box.
    box: function(kind, title, message) {
      if (document.querySelector('dialog.um-error[open]')) {
        console.error(title + ': ' + message);
        return;
      }
      var dialog = document.createElement('dialog');
      dialog.className = 'um-error ' + kind;
      var caption = document.createElement('div');
      caption.className = 'um-error-caption';
      caption.id = 'um-error-caption-' + document.querySelectorAll('dialog').length;
      caption.textContent = title;
      dialog.setAttribute('aria-labelledby', caption.id);
      var text = document.createElement('p');
      text.textContent = message;
      var form = document.createElement('form');
      form.method = 'dialog';
      var ok = document.createElement('button');
      ok.textContent = 'OK';
      form.append(ok);
      dialog.append(caption, text, form);
      dialog.addEventListener('close', function() { dialog.remove(); });
      document.body.append(dialog);
      dialog.showModal();
    },
    // Set while the page itself gives an element the focus, whose focus event is then no report.
    focusing: false,
    // Set by the core, during the report of a Tab, when the focus is to go on out of the window:
    // the browser's own Tab then moves it on.
    passOn: false,
    watching: false,
    // The part of the viewport the page leaves its windows, in CSS pixels.
    room: function() {
      var desktop = document.getElementById('um-desktop');
      var style = desktop ? getComputedStyle(desktop) : null;
      var margin = style ? parseFloat(style.paddingTop) + parseFloat(style.paddingBottom) : 0;
      // The page's own buttons below the window take their room from the window's.
      var bar = document.querySelector('.um-page-bar');
      if (bar && !bar.hidden) margin += bar.offsetHeight + parseFloat(getComputedStyle(bar).marginTop);
      return {width: document.documentElement.clientWidth, height: Math.max(0, innerHeight - margin)};
    },
    // Shows each window at the size the core's rule gives for the room and the device pixel
    // ratio: whole device pixels for each of the window's pixels where it fits, smaller to fit
    // where it does not. The window's corner is put on a device pixel, so that a canvas shown
    // at one device pixel for each of its own is not resampled.
    fit: function() {
      var ratio = window.devicePixelRatio || 1;
      var room = UM.room();
      for (var handle in UM.windows) {
        var win = UM.windows[handle];
        if (!win.width) continue;
        var factor = Module['_um_display_factor'](ratio, Math.floor(room.width * ratio),
                                                  Math.floor(room.height * ratio), win.width, win.height);
        var shown = factor / ratio;
        win.place.style.width = win.width * shown + 'px';
        win.place.style.height = win.height * shown + 'px';
        var box = win.place.getBoundingClientRect();
        var x = (box.left + scrollX) * ratio;
        var y = (box.top + scrollY) * ratio;
        win.root.style.transform = 'translate(' + (Math.round(x) - x) / ratio + 'px, ' + (Math.round(y) - y) / ratio +
                                   'px) scale(' + shown + ')';
        // Whole multiples of the canvas's own pixels stay crisp squares; any other ratio is
        // resampled smoothly.
        var multiple = factor / win.scale;
        win.canvas.classList.toggle('um-smooth', multiple !== Math.round(multiple));
      }
    },
    // Fits again when the viewport changes size, and when the device pixel ratio changes
    // (zoom, another screen), which a resize does not always come with. Once for the page.
    watchDisplay: function() {
      if (UM.watching) return;
      UM.watching = true;
      addEventListener('resize', UM.fit);
      var watchRatio = function() {
        matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)').addEventListener('change', function() {
          UM.fit();
          watchRatio();
        }, {once: true});
      };
      watchRatio();
    },
  },

  um_page_register_font: function(bytes, size, italic) {
    var face = new FontFace(UM.fontFamily, HEAPU8.slice(bytes, bytes + size),
                            {style: italic ? 'italic' : 'normal'});
    document.fonts.add(face);
    face.load();
  },

  um_page_define_key: function(name, number) { UM.keys[UTF8ToString(name)] = number; },
  um_page_define_code: function(name, number) { UM.codes[UTF8ToString(name)] = number; },

  um_page_post: function(tasks) {
    queueMicrotask(function() { UM.report('task', [tasks]); });
  },

  // The screen's area, then the part of it the page leaves its windows, in device pixels.
  um_page_screen: function(area) {
    var ratio = window.devicePixelRatio || 1;
    var room = UM.room();
    var values = [0, 0, screen.width, screen.height, 0, 0, room.width, room.height];
    for (var i = 0; i < 8; ++i) HEAP32[(area >> 2) + i] = Math.round(values[i] * ratio);
  },

  um_page_device_pixel_ratio: function() { return window.devicePixelRatio || 1; },

  // The standard error box: modal, captioned with the title, one OK button; the page goes on.
  // While one is open, a further error goes to the console instead of opening box after box.
  um_page_show_error: function(title, titleSize, message, messageSize) {
    UM.box('um-alert', UM.text(title, titleSize), UM.text(message, messageSize));
  },

  // The same box for a message that is no error (the help).
  um_page_show_message: function(title, titleSize, message, messageSize) {
    UM.box('um-message', UM.text(title, titleSize), UM.text(message, messageSize));
  },

  // A tab the user opened cannot be closed by the page: the program ends in it (the core frees
  // its windows from a task it posts), and a line says so, with a way to start it again.
  um_page_quit: function(code) {
    setTimeout(function() {
      var notice = document.createElement('p');
      notice.className = 'um-ended';
      notice.setAttribute('role', 'status');
      notice.append('Программа завершена. ');
      var again = document.createElement('a');
      again.href = location.href;
      again.textContent = 'Запустить снова';
      notice.append(again);
      (document.getElementById('um-desktop') || document.body).append(notice);
    });
  },

  um_page_window_create: function(handle) {
    UM.watchDisplay();
    var place = document.createElement('div');
    place.className = 'um-place';
    place.hidden = true;
    var root = document.createElement('div');
    root.className = 'um-window';
    var canvas = document.createElement('canvas');
    canvas.className = 'um-surface';
    // A press on the window's own surface leaves the focus where it is, as on the desktop.
    canvas.addEventListener('mousedown', function(event) { event.preventDefault(); });
    // What the canvas shows as text, for a screen reader; read again when it changes.
    var texts = document.createElement('div');
    texts.className = 'um-texts';
    texts.setAttribute('aria-live', 'polite');
    // The scene in words, said only when the core says so (a stop, a step), never on a tick.
    var announcer = document.createElement('div');
    announcer.className = 'um-hidden um-announcer';
    announcer.setAttribute('aria-live', 'polite');
    root.append(canvas, texts, announcer);
    place.append(root);
    // Every pixel the core presents is opaque, and so is the canvas: the browser then draws
    // what changed on it by a plain copy, with nothing below it to draw first or blend with.
    var win = {place: place, root: root, canvas: canvas, texts: texts, announcer: announcer,
               context: canvas.getContext('2d', {alpha: false}), paintDue: false};
    // Keys reach the main window when none of its buttons has the focus, and a further
    // window while it holds the focus itself.
    var main = UM.main === null;
    if (main) UM.main = handle;
    else root.tabIndex = -1;
    win.onKey = function(event) {
      // On a page's own button the keys are the main window's, but for those that work the
      // button (Space, Enter) and Tab, which moves on from it as on any page.
      var onPageButton = main && event.target.classList && event.target.classList.contains('um-page-button');
      if (onPageButton && (event.key === 'Tab' || event.key === ' ' || event.key === 'Enter')) return;
      if (main ? !onPageButton && event.target !== document.body && event.target !== root : event.target !== root) return;
      UM.passOn = false;
      var reported = UM.reportKey('window_key', handle, event);
      if (reported === 'own' && !(event.key === 'Tab' && UM.passOn)) event.preventDefault();
    };
    document.addEventListener('keydown', win.onKey);
    document.addEventListener('keyup', win.onKey);
    // A right click on the window or on one of its buttons asks for the core's menu; the menu
    // key and Shift+F10 come as keys.
    root.addEventListener('contextmenu', function(event) {
      event.preventDefault();
      if (event.button !== 2) return;
      var at = root.getBoundingClientRect();
      var across = at.width / (root.offsetWidth || at.width || 1);
      UM.report('window_context', [handle, Math.floor((event.clientX - at.left) / across),
                                   Math.floor((event.clientY - at.top) / across)]);
    });
    var desktop = document.getElementById('um-desktop') || document.body;
    desktop.append(place);
    UM.windows[handle] = win;
  },

  um_page_window_destroy: function(handle) {
    var win = UM.windows[handle];
    document.removeEventListener('keydown', win.onKey);
    document.removeEventListener('keyup', win.onKey);
    if (win.menu) win.menu.remove();
    if (win.bar) win.bar.remove();
    win.place.remove();
    delete UM.windows[handle];
  },

  // The caption is the page's title and its heading.
  um_page_window_caption: function(handle, utf8, size) {
    if (handle !== UM.main) {
      UM.windows[handle].root.setAttribute('aria-label', UM.text(utf8, size));
      return;
    }
    document.title = UM.text(utf8, size);
    var heading = document.querySelector('h1');
    if (heading) heading.textContent = document.title;
  },

  // Words 0xAARRGGBB, drawn on a canvas of the icon's size and given to the page as a PNG.
  um_page_window_icon: function(handle, pixels, width, height) {
    var canvas = document.createElement('canvas');
    canvas.width = width;
    canvas.height = height;
    var context = canvas.getContext('2d');
    var image = context.createImageData(width, height);
    for (var i = 0; i < width * height; ++i) {
      var word = HEAPU32[(pixels >> 2) + i];
      image.data[i * 4] = (word >>> 16) & 0xFF;
      image.data[i * 4 + 1] = (word >>> 8) & 0xFF;
      image.data[i * 4 + 2] = word & 0xFF;
      image.data[i * 4 + 3] = word >>> 24;
    }
    context.putImageData(image, 0, 0);
    var link = document.querySelector('link[rel=icon]') || document.createElement('link');
    link.rel = 'icon';
    link.type = 'image/png';
    link.href = canvas.toDataURL('image/png');
    document.head.append(link);
  },

  // Inside the window a CSS pixel is one of the window's pixels; its canvas holds `scale`
  // pixels of its own for each, and the whole is shown at the size that fits (UM.fit).
  um_page_window_size: function(handle, width, height, scale) {
    var win = UM.windows[handle];
    win.width = width;
    win.height = height;
    win.scale = scale;
    win.root.style.width = width + 'px';
    win.root.style.height = height + 'px';
    win.canvas.style.width = width + 'px';
    win.canvas.style.height = height + 'px';
    win.canvas.width = width * scale;
    win.canvas.height = height * scale;
    UM.fit();
  },

  um_page_window_visible: function(handle, visible) {
    UM.windows[handle].place.hidden = !visible;
    if (UM.windows[handle].bar) UM.windows[handle].bar.hidden = !visible;
    if (!visible) return;
    var loading = document.querySelector('.um-loading');
    if (loading) loading.remove();
    UM.fit();
    // A further window (the graphs) takes the keys while it is shown, until the user clicks away.
    if (handle !== UM.main) UM.windows[handle].root.focus({preventScroll: true});
  },

  // Tab past the last button, or Shift+Tab before the first: from the window's last button in
  // the page's order (or its first), the browser's own Tab moves the focus on to what follows
  // (or precedes) the window.
  um_page_window_pass_focus_on: function(handle, forward) {
    var shown = UM.windows[handle].root.querySelectorAll('button.um-button:not([hidden])');
    var edge = shown[forward ? shown.length - 1 : 0];
    if (edge && edge !== document.activeElement) {
      UM.focusing = true;
      edge.focus({preventScroll: true});
      UM.focusing = false;
    }
    UM.passOn = true;
  },

  // The paint comes as soon as the running report has returned, before the browser shows the
  // page again; requests made until then are one paint.
  um_page_window_request_paint: function(handle) {
    var win = UM.windows[handle];
    if (win.paintDue) return;
    win.paintDue = true;
    queueMicrotask(function() {
      if (UM.windows[handle] !== win) return;
      win.paintDue = false;
      UM.report('window_paint', [handle]);
    });
  },

  // The labels as text of the page's own, one paragraph each; the scene as the canvas's name,
  // an image's, which a screen reader reads when it comes to the canvas.
  um_page_window_texts: function(handle, labels, labelsSize, scene, sceneSize, announce) {
    var win = UM.windows[handle];
    // The texts are a live region: they are put again only when they changed, or a screen
    // reader would read them out each time the scene's words change (every second).
    var shown = UM.text(labels, labelsSize);
    if (shown !== win.shownTexts) {
      win.shownTexts = shown;
      win.texts.replaceChildren();
      for (var text of shown.split('\n').slice(0, -1)) {
        var paragraph = document.createElement('p');
        paragraph.textContent = text;
        win.texts.append(paragraph);
      }
    }
    var words = UM.text(scene, sceneSize);
    if (words) {
      win.canvas.setAttribute('role', 'img');
      win.canvas.setAttribute('aria-label', words);
    } else {
      win.canvas.removeAttribute('role');
      win.canvas.removeAttribute('aria-label');
    }
    // A new node, so that the same words after a second stop are said again.
    if (announce) win.announcer.replaceChildren(document.createTextNode(words));
  },

  // A button of the page's own in a bar below the window, outside its area, next in the Tab
  // order after the window's buttons; a press reports the key as the window's own press would.
  um_page_window_command: function(handle, utf8, size, key) {
    var win = UM.windows[handle];
    if (!win.bar) {
      win.bar = document.createElement('div');
      win.bar.className = 'um-page-bar';
      win.place.after(win.bar);
    }
    var button = document.createElement('button');
    button.type = 'button';
    button.className = 'um-page-button';
    button.textContent = UM.text(utf8, size);
    button.addEventListener('click', function(event) {
      var now = Math.max(1, Math.round(event.timeStamp));
      UM.report('window_key', [handle, key, 1, 0, 0, now]);
      UM.report('window_key', [handle, key, 0, 0, 0, now]);
    });
    win.bar.append(button);
    UM.fit();
  },

  // An HTML menu over the window at (x, y): a list of buttons, each its text and its key; a
  // pick reports its index, Escape or a press elsewhere closes it with nothing picked.
  um_page_window_menu: function(handle, utf8, size, x, y) {
    var win = UM.windows[handle];
    if (win.menu) win.menu.remove();
    var menu = document.createElement('div');
    menu.className = 'um-menu';
    menu.setAttribute('role', 'menu');
    menu.style.left = x + 'px';
    menu.style.top = y + 'px';
    var back = document.activeElement;
    var close = function() {
      if (win.menu !== menu) return;
      win.menu = null;
      menu.remove();
      document.removeEventListener('mousedown', outside, true);
      if (back && back.focus) back.focus({preventScroll: true});
    };
    var outside = function(event) { if (!menu.contains(event.target)) close(); };
    UM.text(utf8, size).split('\n').slice(0, -1).forEach(function(line, index) {
      var parts = line.split('\t');
      var item = document.createElement('button');
      item.className = 'um-menu-item';
      item.setAttribute('role', 'menuitem');
      var text = document.createElement('span');
      text.textContent = parts[0];
      var key = document.createElement('span');
      key.className = 'um-menu-key';
      key.textContent = parts[1] || '';
      item.append(text, key);
      item.addEventListener('click', function() {
        close();
        UM.report('window_menu', [handle, index]);
      });
      menu.append(item);
    });
    menu.addEventListener('keydown', function(event) {
      var items = Array.from(menu.children);
      var at = items.indexOf(document.activeElement);
      if (event.key === 'Escape') close();
      else if (event.key === 'ArrowDown') items[(at + 1) % items.length].focus();
      else if (event.key === 'ArrowUp') items[(at + items.length - 1) % items.length].focus();
      else return;
      event.preventDefault();
    });
    win.root.append(menu);
    win.menu = menu;
    document.addEventListener('mousedown', outside, true);
    if (menu.firstChild) menu.firstChild.focus({preventScroll: true});
  },

  // The file is the browser's download, placed where the user has downloads go.
  um_page_window_download: function(handle, name, nameSize, type, typeSize, bytes, size) {
    var blob = new Blob([HEAPU8.slice(bytes, bytes + size)], {type: UM.text(type, typeSize)});
    var link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = UM.text(name, nameSize);
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(function() { URL.revokeObjectURL(link.href); }, 60000);
  },

  // Each area as an ImageData of its size over its pixels in the program's memory, which it
  // wraps without a copy. The ImageData is kept for a later paint that presents an area of the
  // same size at the same place of the buffer (a tick's figures move and keep their size),
  // until the memory grows (and so is another buffer) or the buffer moves.
  um_page_window_present: function(handle, rgba, areas, count) {
    var win = UM.windows[handle];
    if (!win.images || win.imagesOf !== HEAPU8.buffer || win.imagesAt !== rgba) {
      win.images = new Map();
      win.imagesOf = HEAPU8.buffer;
      win.imagesAt = rgba;
    }
    for (var i = 0, at = rgba; i < count; ++i) {
      var left = HEAP32[(areas >> 2) + i * 4];
      var top = HEAP32[(areas >> 2) + i * 4 + 1];
      var width = HEAP32[(areas >> 2) + i * 4 + 2];
      var height = HEAP32[(areas >> 2) + i * 4 + 3];
      var key = at + ' ' + width + ' ' + height;
      var image = win.images.get(key);
      if (!image) {
        if (win.images.size >= 64) win.images.clear();
        image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, at, width * height * 4), width, height);
        win.images.set(key, image);
      }
      win.context.putImageData(image, left, top);
      at += width * height * 4;
    }
  },

  um_page_button_create: function(window, handle) {
    var button = document.createElement('button');
    button.type = 'button';
    button.className = 'um-button';
    button.hidden = true;
    button.addEventListener('click', function() { UM.report('button_clicked', [handle]); });
    // Only the primary button's press takes the focus, as a desktop button's does.
    button.addEventListener('mousedown', function(event) {
      if (event.button !== 0) event.preventDefault();
    });
    // The focus came by the user's doing: a press, or Tab from outside the window.
    button.addEventListener('focus', function() {
      if (!UM.focusing) UM.report('button_focus', [handle]);
    });
    // The core acts on Tab, Space and Enter; the browser must not (no focus move, no click),
    // unless the core hands the focus on out of the window.
    var onKey = function(event) {
      UM.passOn = false;
      if (UM.reportKey('button_key', handle, event) && !UM.passOn) event.preventDefault();
    };
    button.addEventListener('keydown', onKey);
    button.addEventListener('keyup', onKey);
    UM.windows[window].root.append(button);
    UM.buttons[handle] = button;
  },

  um_page_button_destroy: function(handle) {
    UM.buttons[handle].remove();
    delete UM.buttons[handle];
  },

  um_page_button_place: function(handle, left, top, width, height) {
    var style = UM.buttons[handle].style;
    style.left = left + 'px';
    style.top = top + 'px';
    style.width = width + 'px';
    style.height = height + 'px';
  },

  um_page_button_visible: function(handle, visible) { UM.buttons[handle].hidden = !visible; },

  um_page_button_caption: function(handle, utf8, size) {
    UM.buttons[handle].textContent = UM.text(utf8, size);
  },

  um_page_button_font: function(handle, pixelHeight, italic) {
    var style = UM.buttons[handle].style;
    style.fontFamily = '"' + UM.fontFamily + '", sans-serif';
    style.fontSize = pixelHeight + 'px';
    style.fontStyle = italic ? 'italic' : 'normal';
  },

  // Inside another page (an iframe) the program takes the focus only once the user has given
  // its document the focus; a page of its own takes it from the start.
  um_page_button_focus: function(handle) {
    if (window.top !== window && !document.hasFocus()) return;
    UM.focusing = true;
    UM.buttons[handle].focus({focusVisible: true});
    UM.focusing = false;
  },

  // setInterval keeps the 60 ms of the model clock; animation frames would snap to the
  // display's 16.7 ms and stop in a hidden tab.
  um_page_timer_start: function(handle, intervalMs) {
    return setInterval(function() { UM.report('timer_tick', [handle]); }, intervalMs);
  },

  um_page_timer_stop: function(id) { clearInterval(id); },
};

// Every function works on the page's state.
for (var name in umPage) {
  if (name[0] !== '$') umPage[name + '__deps'] = ['$UM'];
}
mergeInto(LibraryManager.library, umPage);
