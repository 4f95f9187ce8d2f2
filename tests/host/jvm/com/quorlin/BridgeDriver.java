package com.quorlin;

import java.util.ArrayList;
import java.util.List;

// Drives the bridge both ways from Java: each pair goes in through CallC and out through the
// native test method callOut, which sends it to NativeInvoke through the library. Every round
// trip is compared here; the first mismatch is returned as a text ("" when all agree).
public class BridgeDriver {
    // Registered by the native test: sends (command, argument) out through the library and
    // answers what NativeInvoke answered.
    static native String callOut(String command, String argument);
    // Registered by the native test: the same, count times within one native call (a local
    // reference kept per call would pile up there).
    static native String callOutMany(String command, String argument, int count);

    static String quoted(String text) {
        StringBuilder out = new StringBuilder("\"");
        for (int i = 0; i < text.length(); ++i) {
            char c = text.charAt(i);
            if (c < 0x20 || c > 0x7e) {
                out.append(String.format("\\u%04x", (int) c));
            } else {
                out.append(c);
            }
        }
        return out.append('"').toString();
    }

    static String check(String what, String expected, String actual) {
        if (expected.equals(actual)) return "";
        return what + ": expected " + quoted(expected) + ", got " + (actual == null ? "null" : quoted(actual));
    }

    // Every pair in, then out, in order; suffix marks the commands of one thread.
    public static String roundTrips(String[] commands, String[] arguments, String suffix) {
        for (int i = 0; i < commands.length; ++i) {
            String command = commands[i] + suffix;
            String in = NativeInterface.CallC(command, arguments[i]);
            String failed = check("CallC answer", "got:" + command + "|" + arguments[i], in);
            if (!failed.isEmpty()) return failed;
            String out = callOut(command, arguments[i]);
            failed = check("NativeInvoke answer", "answer:" + command + "|" + arguments[i], out);
            if (!failed.isEmpty()) return failed;
            String[] received = NativeInterface.lastInvokedHere();
            if (received == null) return "NativeInvoke was not called for " + quoted(command);
            failed = check("NativeInvoke command", command, received[0]);
            if (failed.isEmpty()) failed = check("NativeInvoke argument", arguments[i], received[1]);
            if (!failed.isEmpty()) return failed;
        }
        return "";
    }

    // The same from threads of Java's own, all at once; thread t tags its commands "#t".
    public static String roundTripsOnThreads(final String[] commands, final String[] arguments, int threads,
                                             final int rounds) throws InterruptedException {
        final List<String> failures = new ArrayList<>();
        List<Thread> started = new ArrayList<>();
        for (int t = 0; t < threads; ++t) {
            final String suffix = "#" + t;
            Thread thread = new Thread(() -> {
                for (int r = 0; r < rounds; ++r) {
                    String failed = roundTrips(commands, arguments, suffix);
                    if (!failed.isEmpty()) {
                        synchronized (failures) {
                            failures.add(failed);
                        }
                        return;
                    }
                }
            });
            thread.start();
            started.add(thread);
        }
        for (Thread thread : started) thread.join();
        return failures.isEmpty() ? "" : failures.get(0);
    }

    public static String manyCallsOut(String command, String argument, int count) {
        return check("last of many answers", "answer:" + command + "|" + argument,
                     callOutMany(command, argument, count));
    }
}
