package com.quorlin;

// The Java side of the native library's bridge, as the phone's application has it: the native
// entry CallC through which Java sends commands in, and the static method NativeInvoke that
// the library calls with its commands out. This one answers every outgoing command with an
// echo, so that the native side can check what arrived, and remembers the last command each
// thread received.
public class NativeInterface {
    static {
        // The test names the library's file; the phone loads it by name.
        String path = System.getProperty("kw.jni.library");
        if (path != null) {
            System.load(path);
        } else {
            System.loadLibrary("kwjni");
        }
    }

    private static final ThreadLocal<String[]> lastInvoked = new ThreadLocal<>();

    public static native String CallC(String command, String argument);

    public static String NativeInvoke(String command, String argument) {
        lastInvoked.set(new String[] {command, argument});
        return "answer:" + command + "|" + argument;
    }

    // The command and argument NativeInvoke last received on this thread, or null.
    static String[] lastInvokedHere() {
        return lastInvoked.get();
    }
}
