// recolour IN OUT COLOUR: reads the exchange file IN, sends every entity back
// in the colour COLOUR and writes the answer to OUT, as jgtool replay --col
// does. Exit code 1 when a file cannot be read or written.
//
// The functions are imported from "jwwgaibu", which is jwwgaibu.dll on
// Windows; under mono on Linux, Recolour.exe.config beside the program maps
// the name to libjwwgaibu_c.so. Texts go in and come out as UTF-8.
using System;
using System.Runtime.InteropServices;

static class JwwGaibuC
{
    const string Lib = "jwwgaibu";

    [DllImport(Lib, CallingConvention = CallingConvention.Cdecl)]
    public static extern IntPtr jg_new();

    [DllImport(Lib, CallingConvention = CallingConvention.Cdecl)]
    public static extern void jg_free(IntPtr jg);

    [DllImport(Lib, CallingConvention = CallingConvention.Cdecl, EntryPoint = "jg_version")]
    static extern IntPtr jg_version_utf8();

    public static string jg_version()
    {
        return Marshal.PtrToStringUTF8(jg_version_utf8());
    }

    [DllImport(Lib, CallingConvention = CallingConvention.Cdecl)]
    public static extern int jg_OpenTempFile(IntPtr jg, [MarshalAs(UnmanagedType.LPUTF8Str)] string path);

    [DllImport(Lib, CallingConvention = CallingConvention.Cdecl)]
    public static extern int jg_SaveTempFile(IntPtr jg, [MarshalAs(UnmanagedType.LPUTF8Str)] string path);

    [DllImport(Lib, CallingConvention = CallingConvention.Cdecl)]
    public static extern void jg_S_Init(IntPtr jg);

    [DllImport(Lib, CallingConvention = CallingConvention.Cdecl)]
    public static extern void jg_S_EntAll(IntPtr jg, int a1, int a2, int a3, int a4, int a5, int a6, int a7,
                                          int a8);

    [DllImport(Lib, CallingConvention = CallingConvention.Cdecl)]
    public static extern int jg_EntN(IntPtr jg);

    [DllImport(Lib, CallingConvention = CallingConvention.Cdecl)]
    public static extern int jg_t_MemN(IntPtr jg);
}

static class Recolour
{
    static int Main(string[] args)
    {
        int col;
        if (args.Length != 3 || !int.TryParse(args[2], out col))
        {
            Console.Error.WriteLine("usage: recolour IN OUT COLOUR (exchange library " + JwwGaibuC.jg_version() + ")");
            return 2;
        }
        IntPtr jg = JwwGaibuC.jg_new();
        try
        {
            if (JwwGaibuC.jg_OpenTempFile(jg, args[0]) != 1)
            {
                Console.Error.WriteLine("recolour: cannot read \"" + args[0] + "\"");
                return 1;
            }
            JwwGaibuC.jg_S_Init(jg);
            JwwGaibuC.jg_S_EntAll(jg, -1, -1, col, -1, -1, -1, -1, 0);
            if (JwwGaibuC.jg_SaveTempFile(jg, args[1]) != 1)
            {
                Console.Error.WriteLine("recolour: cannot write \"" + args[1] + "\"");
                return 1;
            }
            Console.WriteLine(JwwGaibuC.jg_EntN(jg) + " entities, " + JwwGaibuC.jg_t_MemN(jg) + " command lines");
            return 0;
        }
        finally
        {
            JwwGaibuC.jg_free(jg);
        }
    }
}
