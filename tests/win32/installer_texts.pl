#!/usr/bin/perl
# The Windows installer's texts, held to Italian:
#     installer_texts.pl script PROJECT.nsi LANGUAGE_FOLDER CPACK_TEMPLATE
#         every text the NSIS script makensis was given can show (each
#         MessageBox, DetailPrint, completion and caption text, MUI define,
#         header and language string) is a reference to a language string of
#         the Italian set, NSIS's stock Italian files or the script's own
#         Italian LangStrings, and nothing written out; each LangString is
#         Italian and none is English;
#     installer_texts.pl shown LINES_FILE LANGUAGE_FOLDER CPACK_TEMPLATE
#         the texts an installer or uninstaller showed under Wine, one a line
#         (julia-catalogue-winctl message-box, walk-installer): none of them
#         is, or holds, one of NSIS's English texts or CPack's.
# English here is what NSIS's English language files and CPack's own NSIS
# script say, read from where they are installed; Italian typography
# besides: no space before a question or exclamation mark.
use strict;
use warnings;
use utf8;
# Perl's own parts only (perl-base): the :utf8 layer, no Encode.
binmode(STDOUT, ':utf8');
binmode(STDERR, ':utf8');

my ($mode, $file, $languages, $template) = @ARGV;
die "usage: installer_texts.pl script|shown FILE LANGUAGE_FOLDER CPACK_TEMPLATE\n" unless $template;

# A quoted NSIS text: $\" stands for a quote inside it.
my $quoted = qr/"((?:\$\\.|[^"\$]|\$(?!\\))*+)"/;

sub slurp {
    my ($path) = @_;
    open(my $in, '<:utf8', $path) or die "installer texts: cannot read $path: $!\n";
    local $/;
    my $text = <$in>;
    $text =~ s/^\x{FEFF}//;
    $text =~ s/\r//g;
    return $text;
}

# A language file's strings by name: an .nlf gives each after its "# ^Name"
# comment; an .nsh gives ${LangFileString} NAME "text".
sub language_strings {
    my ($name) = @_;
    my %strings;
    my @lines = split /\n/, slurp("$languages/$name.nlf");
    for my $i (0 .. $#lines - 1) {
        next unless $lines[$i] =~ /^# (\^\w+)\s*$/;
        (my $text = $lines[$i + 1]) =~ s/^"(.*)"$/$1/;
        $strings{$1} = $text;
    }
    my $nsh = slurp("$languages/$name.nsh");
    while ($nsh =~ /\$\{LangFileString\}\s+(\w+)\s+$quoted/g) {
        $strings{$1} = $2;
    }
    return %strings;
}

# The English needles: each text cut at its variables and references, the
# pieces of two words or more held as they are, a piece of one word only
# as a whole text (a button's "Cancel").
my (@english_pieces, %english_words);
{
    my %english = language_strings('English');
    my @texts = values %english;
    my $cpack = slurp($template);
    while ($cpack =~ /^\s*(?:MessageBox\s+\S+|DetailPrint|!insertmacro MUI_HEADER_TEXT)\s+(.*)$/mg) {
        my $rest = $1;
        push @texts, $1 while $rest =~ /$quoted/g;
    }
    for my $text (@texts) {
        for my $piece (split /\$\(\^?\w+\)|\$\{\w+\}|\$\\[rnt]|\$_\w+|\$\w+|\\[rnt]|\%s|@\w+@/, $text) {
            $piece =~ s/^[\s.:,'"&]+|[\s.:,'"]+$//g;
            next unless $piece =~ /[A-Za-z]{2}/;
            if ($piece =~ /\s/) {
                push @english_pieces, $piece if length($piece) >= 10;
            } else {
                (my $word = $piece) =~ s/&//g;
                $english_words{$word} = 1;
            }
        }
    }
}

sub english_in {
    my ($text) = @_;
    (my $plain = $text) =~ s/&//g;
    $plain =~ s/^\s+|\s+$//g;
    return $plain if $english_words{$plain};
    for my $piece (@english_pieces) {
        return $piece if index($text, $piece) >= 0;
    }
    return undef;
}

my @faults;

if ($mode eq 'shown') {
    my $shown = slurp($file);
    for my $line (split /\n/, $shown) {
        next if $line eq '';
        if (defined(my $piece = english_in($line))) {
            push @faults, "English shown (\"$piece\"): $line";
        }
        push @faults, "a space before a question or exclamation mark: $line" if $line =~ /\s[?!]/;
    }
} elsif ($mode eq 'script') {
    my $script = slurp($file);
    # The script's own files, included by their full paths, are part of it;
    # a line that ends in a backslash goes on on the next one.
    $script =~ s/^\s*!include\s+(?:\/\S+\s+)*"(\/[^"]+)"\s*$/slurp($1)/mge;
    $script =~ s/\\\n\s*/ /g;
    my %italian = language_strings('Italian');
    my %own;
    while ($script =~ /^\s*LangString\s+(\S+)\s+(\S+)\s+$quoted/mg) {
        my ($name, $language, $text) = ($1, $2, $3);
        push @faults, "LangString $name is not Italian ($language)" unless $language eq '${LANG_ITALIAN}'
            || $language eq '1040';
        $own{$name} = $text;
    }
    my @languages = $script =~ /MUI_LANGUAGE(?:EX)?\s+(?:"[^"]*"\s+)?"(\w+)"/g;
    push @faults, "languages other than Italian: @languages" unless "@languages" eq 'Italian';
    # The one name a user sees may stand written out: the installer's Name.
    my ($name) = $script =~ /^\s*Name\s+"([^"]*)"/m;
    push @faults, "no Name" unless defined $name;

    # What can be shown: the quoted texts of these commands and defines.
    my @shown;
    while ($script =~ /^\s*(MessageBox\s+[\w|]+|DetailPrint|CompletedText|(?:Uninstall)?SubCaption\s+\d|Caption|UninstallCaption|UninstallText|BrandingText|!insertmacro\s+MUI_HEADER_TEXT|!define\s+MUI_\w*(?:TEXT|TITLE|SUBTITLE|INFO)\w*)\s+(.*)$/mg) {
        my ($command, $rest) = ($1, $2);
        my @texts = $rest =~ /$quoted/g;
        if (!@texts && $rest =~ /^'([^']*)'/) {
            @texts = ($1);
        }
        push @shown, map { [$command, $_] } @texts;
    }
    push @shown, map { ["LangString $_", $own{$_}] } sort keys %own;
    for my $item (@shown) {
        my ($command, $text) = @$item;
        if ($command =~ /^LangString/) {
            if (defined(my $piece = english_in($text))) {
                push @faults, "$command is English (\"$piece\"): $text";
            }
            push @faults, "$command has a space before a question or exclamation mark: $text" if $text =~ /\s[?!]/;
            next;
        }
        for my $reference ($text =~ /\$\((\^?\w+)\)/g) {
            push @faults, "$command: $reference is no Italian language string"
                unless exists $italian{$reference} || exists $own{$reference};
        }
        (my $rest = $text) =~ s/\$\(\^?\w+\)|\$\{\w+\}|\$\\[rnt]|\$\w+//g;
        next if $command =~ /^BrandingText/ && $rest =~ /^\Q$name\E [\d.]+$/;
        push @faults, "$command writes out a text of its own: \"$text\"" if $rest =~ /\p{L}/;
    }
    # The texts shown are found: a script with none of them is not read right.
    push @faults, "no MessageBox found" unless grep { $_->[0] =~ /^MessageBox/ } @shown;
} else {
    die "installer texts: unknown mode $mode\n";
}

if (@faults) {
    print STDERR "installer texts: $_\n" for @faults;
    exit 1;
}
exit 0;
