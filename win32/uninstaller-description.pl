#!/usr/bin/perl
# Run by makensis on the uninstaller it has just written, before it packs it
# into the installer (!uninstfinalize, win32/packaging.cmake): the
# uninstaller is the installer's own program and so carries its VERSIONINFO,
# whose FileDescription is the installer's. This writes the uninstaller's
# over it, in the same place, the rest of that value's room filled with
# zeros (a VERSIONINFO text ends at its first zero), so that Windows
# describes the uninstaller as the uninstaller.
#     uninstaller-description.pl UNINSTALLER.exe INSTALLER_TEXT UNINSTALLER_TEXT
use strict;
use warnings;

# Perl's own parts only (perl-base): UTF-16LE written out by hand.
sub utf16 { return join '', map { pack('v', ord) } split //, $_[0]; }

my ($file, $from, $to) = @ARGV;
die "usage: uninstaller-description.pl UNINSTALLER.exe FROM TO\n" unless defined $to;
utf8::decode($from);
utf8::decode($to);
die "uninstaller description: \"$to\" is longer than \"$from\"\n" if length($to) > length($from);

open(my $in, '<:raw', $file) or die "uninstaller description: cannot read $file: $!\n";
my $program = do { local $/; <$in> };
close($in);
my $original = $program;

# The value with its ending zero, so that a longer text that begins the
# same is not taken for it.
my $old = utf16($from . "\0");
my $new = utf16($to . ("\0" x (length($from) - length($to) + 1)));
my $at = index($program, $old);
die "uninstaller description: \"$from\" is not in $file\n" if $at < 0;
die "uninstaller description: \"$from\" is in $file more than once\n" if index($program, $old, $at + 1) >= 0;
substr($program, $at, length($old)) = $new;

# The uninstaller checks itself when it starts: the CRC-32 of all it holds
# past its first 512 bytes (the PE headers) and before its last four bytes
# is those bytes. Written again for the change, once the old one is seen to
# be the one so worked out.
my @table = map {
    my $c = $_;
    $c = ($c & 1) ? (0xEDB88320 ^ ($c >> 1)) : ($c >> 1) for 1 .. 8;
    $c
} 0 .. 255;
sub crc32 {
    my $crc = 0xFFFFFFFF;
    $crc = $table[($crc ^ $_) & 0xFF] ^ ($crc >> 8) for unpack('C*', substr($_[0], 512, length($_[0]) - 516));
    return $crc ^ 0xFFFFFFFF;
}
die "uninstaller description: $file does not end with the CRC-32 this script knows\n"
    unless crc32($original) == unpack('V', substr($original, -4));
substr($program, -4) = pack('V', crc32($program));

open(my $out, '>:raw', $file) or die "uninstaller description: cannot write $file: $!\n";
print $out $program;
close($out) or die "uninstaller description: cannot write $file: $!\n";
